#!/usr/bin/env bash
# Another issue's tree: examples/sample-issue configured with ZX_ISSUE_DIR in
# a tree of its own, its runner and issue file built, the names the tree
# gives it checked, that tree's walk run, and the sample's longer walk
# (sample-walk.steps) taken on the runner: every screen shot into
# WORK_DIR/shots, the save checked against the article's text. With WEB 1
# the tree's page is built too (in WORK_DIR/tree/web). The DOSBox and browser
# walks of the same steps compare their screens with those shots.
# Last, the issue ZXPACK's `new` writes in a temporary folder outside the
# source tree gets a small tree of its own (WORK_DIR/new-tree), whose reader
# must start: that tree's walk reaches its contents page and its closing text.
#
#   second-issue.sh SOURCE_DIR WORK_DIR JOBS CXX WEB ZXPACK
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: second-issue.sh SOURCE_DIR WORK_DIR JOBS CXX WEB ZXPACK" >&2; exit 2; }
source=$(realpath "$1")
work=$2
jobs=$3
cxx=$4
web=$5
zxpack=$(realpath "$6")
issue=$source/examples/sample-issue
tree=$work/tree
shots=$work/shots
fail() { echo "$1"; exit 1; }
# Configures TREE for the issue in DIR and builds TARGETS there.
build_tree() {  # TREE DIR WEB TARGET...
    local tree=$1 dir=$2 with_web=$3
    shift 3
    cmake -S "$source" -B "$tree" -DZX_ISSUE_DIR="$dir" -DZX_WITH_WEB="$with_web" -DZX_WEB_JOBS="$jobs" \
        -DZX_WITH_SDL=OFF -DCMAKE_CXX_COMPILER="$cxx" >"$tree.configure.log" 2>&1 ||
        { tail -20 "$tree.configure.log"; exit 1; }
    cmake --build "$tree" -j "$jobs" --target "$@" >"$tree.build.log" 2>&1 ||
        { tail -40 "$tree.build.log"; exit 1; }
}

mkdir -p "$work"
targets=(zandrex-play zx_issue)
if [ "$web" = 1 ]; then
    targets+=(zx_web)
    with_web=ON
else
    with_web=OFF
fi
build_tree "$tree" "$issue" "$with_web" "${targets[@]}"
# The issue file has the manifest's name, and only that one.
exe=$tree/issue/ZINEKIT.EXE
[ -f "$exe" ] || fail "no $exe: $(ls "$tree/issue")"
[ ! -e "$tree/issue/ZANDREX.EXE" ] || fail "the second issue's tree made a ZANDREX.EXE"
# The package, its desktop entry and the core's entry are named after the title.
title='ZINEKIT #1 - how to make an issue'
package=zinekit-1-how-to-make-an-issue
grep -qxF "Name=$title" "$tree/packaging/$package.desktop" ||
    fail "no desktop entry $package.desktop named $title: $(ls "$tree/packaging")"
grep -qF "set(CPACK_PACKAGE_NAME \"$package\")" "$tree/CPackConfig.cmake" ||
    fail "the package is not named $package: $(grep CPACK_PACKAGE_NAME "$tree/CPackConfig.cmake")"
grep -qxF "display_name = \"$title (disk magazine reader)\"" "$tree/zandrex_libretro.info" ||
    fail "the libretro core's entry is not the issue's: $(grep display_name "$tree/zandrex_libretro.info")"
ctest --test-dir "$tree" --output-on-failure --no-tests=error -R '^issue_walk$'

# The longer walk on the runner, in a folder of its own holding the issue file.
rm -rf "$shots"
mkdir -p "$shots"
cp "$exe" "$shots/"
grep -v '^#' "$source/tests/issue/sample-walk.steps" |
    bash "$source/tests/dos/runner-script.sh" "$shots" >"$shots/walk.play"
(cd "$shots" && "$tree/zandrex-play" walk.play >play.log 2>&1) ||
    fail "zandrex-play failed: $(tail -3 "$shots/play.log")"
grep -qx 'exit code 0' "$shots/play.log" || fail "the walk did not end with exit code 0: $(tail -3 "$shots/play.log")"

# The save is article 2 and holds its text: the file's lines but for comments
# and page breaks, the markup left out, in the reader's code page, CR LF line
# ends; the colour switches (control bytes) and page marks (0xFF) aside.
[ "$(cd "$shots" && ls CIKK_*.ZX1)" = CIKK_002.ZX1 ] || fail "the walk saved $(cd "$shots" && ls CIKK_*.ZX1)"
python3 - "$shots/CIKK_002.ZX1" "$issue/articles/02.txt" <<'PY' || fail "the save is not article 2's text"
import difflib, re, sys
saved = open(sys.argv[1], "rb").read()
got = bytes(b for b in saved if b >= 0x20 and b != 0xFF or b in b"\r\n").decode("cp437").split("\r\n")
want = []
for line in open(sys.argv[2], encoding="utf-8-sig").read().replace("\r\n", "\n").split("\n"):
    if line.startswith(";;") or line == "@page":
        continue
    want.append(re.sub(r"\{\{|\{[a-z]+\}", lambda m: "{" if m.group() == "{{" else "", line))
sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(want, got, "article", "save", lineterm=""))
sys.exit(want != got)
PY
echo "walked $(basename "$exe") on the runner: $(cd "$shots" && ls ./*.png | wc -l) screens shot, article 2 saved"

# A new issue, as `zxpack new` writes it outside the source tree, builds a
# reader that starts.
new=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-new.XXXXXX")
trap 'rm -rf "$new"' EXIT
"$zxpack" new "$new/issue" >/dev/null || fail "zxpack new $new/issue failed"
build_tree "$work/new-tree" "$new/issue" OFF zandrex-play zx_issue
ctest --test-dir "$work/new-tree" --output-on-failure --no-tests=error -R '^issue_walk$'
