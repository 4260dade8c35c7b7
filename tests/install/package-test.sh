#!/usr/bin/env bash
# The Debian package as a user gets it. CPack makes it from the build tree
# into a temporary folder; its control fields and its file list are checked;
# dpkg-deb unpacks it into a temporary root (not /usr, so the install is also
# a moved one); the desktop entry must pass desktop-file-validate and agree
# with the AppStream metainfo, which names it; and a session runs from
# there: the installed zandrex-play with no --issue, in a current directory
# without ZANDREX.EXE, HOME and the XDG folders in a temporary home, the
# installed issue's folder read-only (as root, the run drops to the user
# nobody, for whom it is). The saved article must land in
# $XDG_DATA_HOME/zandrex holding the bytes the build tree's runner saves
# beside a copy of the issue; nothing may land anywhere else. The installed
# window must refuse an issue it cannot read before it opens a window.
#
# usage: tests/install/package-test.sh BUILD VERSION PACKAGE_VERSION SCRIPT
#   VERSION is what the programs' --version names (1.1.0), PACKAGE_VERSION
#   the package's, with its revision (1.1.0-1).
set -euo pipefail

build=$(realpath "$1")
version=$2
package_version=$3
# As root, the session runs as the user nobody, who may not reach into the
# clone (a private home folder, a mode-0700 temporary folder): everything
# the session reads lies in the test's own folder, readable by all, and
# that folder is made in /tmp when nobody cannot reach the usual one.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
work=$(mktemp -d)
chmod 755 "$work"
if [ ${#as_user[@]} -gt 0 ] && ! "${as_user[@]}" test -x "$work"; then
    rmdir "$work"
    work=$(mktemp -d -p /tmp)
    chmod 755 "$work"
fi
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
script="$work/session.play"
cp "$4" "$script"
chmod 644 "$script"

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

if ! (cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$work/package" \
    >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log"
    echo "FAILED: cpack could not make the package"
    exit 1
fi
deb="$work/package/zandrex_${package_version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/package"; echo "FAILED: no $deb"; exit 1; }

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zandrex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$package_version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
for library in libsdl2-2.0-0 libpng16-16; do
    field Depends | grep -Eq "(^|, )$library( |,|$)" || fail "Depends lacks $library: $(field Depends)"
done

# The files, exactly these: no developers' tools.
sizes="16 22 24 32 48 64 128 256"
expected=$(
    {
        printf '%s\n' ./usr/games/zandrex ./usr/games/zandrex-play ./usr/games/zxedition \
            "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libretro/zandrex_libretro.so" \
            ./usr/share/libretro/info/zandrex_libretro.info \
            ./usr/share/lintian/overrides/zandrex \
            ./usr/share/applications/zandrex.desktop \
            ./usr/share/doc/zandrex/README.md ./usr/share/doc/zandrex/changelog.Debian.gz \
            ./usr/share/doc/zandrex/copyright \
            ./usr/share/icons/hicolor/scalable/apps/zandrex.svg \
            ./usr/share/man/man1/zxedition.1.gz ./usr/share/man/man6/zandrex-play.6.gz \
            ./usr/share/man/man6/zandrex.6.gz \
            ./usr/share/metainfo/io.github.zandrex.zandrex.metainfo.xml \
            ./usr/share/zandrex/ZANDREX.EXE
        for size in $sizes; do
            echo "./usr/share/icons/hicolor/${size}x${size}/apps/zandrex.png"
        done
    } | sort
)
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
[ "$listed" = "$expected" ] || fail "the package holds:
$listed"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
cmp -s "$usr/share/zandrex/ZANDREX.EXE" "$build/issue/ZANDREX.EXE" ||
    fail "the installed ZANDREX.EXE is not the built one"
for size in $sizes; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/zandrex.png"
    # The PNG signature, then IHDR's width and height.
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    side=$(printf '%08x' "$size")
    [ "$header" = "89504e470d0a1a0a0000000d49484452$side$side" ] ||
        fail "$icon is not a ${size}x${size} PNG"
done
grep -q 'viewBox="0 0 96 96" shape-rendering="crispEdges"' \
    "$usr/share/icons/hicolor/scalable/apps/zandrex.svg" || fail "the scalable icon is not the 96-pixel square"

# The libretro core: only the API's entry points seen from outside, and its
# info file names it as RetroArch lists it.
core="$usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libretro/zandrex_libretro.so"
exported=$(nm -D --defined-only "$core" | awk '{print $NF}' | grep -v '^retro_' || true)
[ -z "$exported" ] || fail "the core exports more than the libretro API: $exported"
nm -D --defined-only "$core" | grep -q ' retro_api_version$' || fail "the core lacks retro_api_version"
grep -qx 'corename = "ZANDREX"' "$usr/share/libretro/info/zandrex_libretro.info" ||
    fail "the core's info file does not name it"

# The desktop entry: valid, and what it starts and shows is installed.
entry="$usr/share/applications/zandrex.desktop"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/validate.log")"
grep -qx 'Exec=zandrex' "$entry" || fail "the entry does not start zandrex: $(grep ^Exec "$entry")"
grep -qx 'Icon=zandrex' "$entry" || fail "the entry's icon is not zandrex"
grep -qx 'Categories=Game;Emulator;' "$entry" || fail "the entry's categories: $(grep ^Categories "$entry")"
grep -qx 'Name\[hu\]=ZANDREX #1' "$entry" || fail "the entry has no Hungarian name"
grep -q '^Comment\[hu\]=.' "$entry" || fail "the entry has no Hungarian comment"
# The metainfo starts the entry and says what it says.
metainfo="$usr/share/metainfo/io.github.zandrex.zandrex.metainfo.xml"
grep -qx '  <launchable type="desktop-id">zandrex.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch zandrex.desktop"
grep -qx "  <name>$(sed -n 's/^Name=//p' "$entry")</name>" "$metainfo" ||
    fail "the metainfo's name is not the entry's"
grep -qx "  <summary>$(sed -n 's/^Comment=//p' "$entry")</summary>" "$metainfo" ||
    fail "the metainfo's summary is not the entry's comment"

# The session, from the unpacked root, on the installed issue.
home="$work/home"
here="$work/here"
mkdir -p "$home" "$here"
chmod -R a-w "$usr/share/zandrex"
if [ ${#as_user[@]} -gt 0 ]; then
    chown -R 65534:65534 "$home" "$here"
fi
status=0
(cd "$here" && "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
    "$usr/games/zandrex-play" "$script" >"$work/play.out" 2>"$work/play.err") || status=$?
[ "$status" -eq 0 ] || fail "the installed zandrex-play exited with $status: $(cat "$work/play.err")"
grep -qx 'stopped: waiting for input' "$work/play.out" ||
    fail "the session did not run to its end: $(cat "$work/play.out" "$work/play.err")"

# The reference: the build tree's runner beside a copy of the issue.
mkdir "$work/reference"
cp "$build/issue/ZANDREX.EXE" "$work/reference/"
(cd "$work/reference" && "$build/zandrex-play" "$script" >/dev/null 2>&1) ||
    fail "the reference run failed"

saved=$(cd "$work/reference" && ls CIKK_*.ZX1 2>/dev/null || true)
[ -n "$saved" ] || fail "the reference run saved nothing"
for file in $saved; do
    cmp -s "$home/data/zandrex/$file" "$work/reference/$file" ||
        fail "$file in the user's folder is missing or not the article's bytes"
done
[ "$(ls "$home/data/zandrex")" = "$saved" ] ||
    fail "the user's folder holds: $(ls "$home/data/zandrex")"
# The installed zxedition makes readable text of a saved article.
first=$(echo "$saved" | head -1)
env -i PATH=/usr/bin:/bin ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
    "$usr/games/zxedition" --text "$home/data/zandrex/$first" "$work/edition" >/dev/null ||
    fail "the installed zxedition could not make text of $first"
[ -s "$work/edition/${first%.ZX1}.txt" ] || fail "zxedition wrote no ${first%.ZX1}.txt"
[ "$(ls "$here")" = contents.txt ] || fail "the current directory holds: $(ls "$here")"
cmp -s "$here/contents.txt" "$work/reference/contents.txt" ||
    fail "the contents screen differs from the reference run's"
[ "$(ls "$usr/share/zandrex")" = ZANDREX.EXE ] ||
    fail "the issue's folder holds: $(ls "$usr/share/zandrex")"

# The window: its version, and an issue it cannot read stops it with one
# line and status 1 before any window (there is no display here).
out=$(env -i PATH=/usr/bin:/bin HOME="$home" "$usr/games/zandrex" --version)
[ "$out" = "zandrex $version" ] || fail "zandrex --version: $out"
status=0
env -i PATH=/usr/bin:/bin HOME="$home" ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
    "$usr/games/zandrex" "$work/no-such-issue" >"$work/window.out" 2>"$work/window.err" ||
    status=$?
[ "$status" -eq 1 ] || fail "zandrex on a missing issue exited with $status"
[ "$(cat "$work/window.err")" = "zandrex: no issue file $work/no-such-issue" ] ||
    fail "zandrex on a missing issue said: $(cat "$work/window.err")"
[ ! -s "$work/window.out" ] || fail "zandrex on a missing issue printed: $(cat "$work/window.out")"

[ $failed -eq 0 ] && echo "package: $(basename "$deb") installs and reads its issue, saves in the user's folder"
exit $failed
