#!/usr/bin/env bash
# The Debian package as a distribution checks it. CPack makes it twice from
# the build tree: the two must be the same bytes. lintian --pedantic must
# report no error and no warning (its other tags are shown). Its programs
# must be hardened (hardening-check: PIE, stack protector, fortified
# functions, RELRO, BIND_NOW) and stripped, without a .comment section; its
# AppStream metainfo must pass appstreamcli validate --pedantic; its manual
# pages must format without a warning from man.
#
# usage: tests/install/package-lint.sh BUILD PACKAGE_VERSION
set -euo pipefail

build=$(realpath "$1")
package_version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

deb_name="zandrex_${package_version}_$(dpkg --print-architecture).deb"
for run in first second; do
    if ! (cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$work/$run" \
        >"$work/cpack.log" 2>&1); then
        cat "$work/cpack.log"
        echo "FAILED: cpack could not make the package"
        exit 1
    fi
    [ -f "$work/$run/$deb_name" ] || { ls "$work/$run"; echo "FAILED: no $deb_name"; exit 1; }
done
deb="$work/first/$deb_name"
cmp "$deb" "$work/second/$deb_name" || fail "two packages of the same build differ"

# lintian warns when run as root; that line is no tag.
lintian --pedantic --display-info --display-experimental "$deb" 2>&1 |
    grep -v '^running with root privileges' >"$work/lintian.log" || true
if grep -Eq '^[EW]: ' "$work/lintian.log"; then
    fail "lintian:
$(cat "$work/lintian.log")"
elif [ -s "$work/lintian.log" ]; then
    echo "lintian, not failing:"
    cat "$work/lintian.log"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/games/*; do
    name=$(basename "$program")
    # Control-flow protection needs every object linked with it, the C
    # library's start files too, which the distribution decides.
    hardening-check --nocfprotection "$program" >"$work/hardening.log" 2>&1 ||
        fail "$name is not hardened: $(cat "$work/hardening.log")"
    sections=$(readelf -SW "$program")
    if grep -Eq ' \.(symtab|comment|debug_info) ' <<<"$sections"; then
        fail "$name is not stripped: $(grep -Eo ' \.(symtab|comment|debug_[a-z]+) ' <<<"$sections" | tr -d '\n')"
    fi
done

if ! appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml \
    >"$work/appstream.log" 2>&1; then
    fail "appstreamcli: $(cat "$work/appstream.log")"
fi

for page in "$root"/usr/share/man/man*/*.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man on $(basename "$page"): $warnings"
    lexgrog "$page" >/dev/null || fail "$(basename "$page") has no NAME section lexgrog reads"
done

[ $failed -eq 0 ] && echo "package_lint: $deb_name: lintian, hardening-check, appstreamcli and man find nothing; made twice, the same bytes"
exit $failed
