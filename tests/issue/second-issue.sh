#!/usr/bin/env bash
# Another issue's tree: the small issue in tests/issue/second (with the
# pictures and the font of issue/) configured with ZX_ISSUE_DIR in a tree of
# its own, its runner and issue file built, the names the tree gives it
# checked, and that tree's walk run.
#
#   second-issue.sh SOURCE_DIR WORK_DIR JOBS CXX
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: second-issue.sh SOURCE_DIR WORK_DIR JOBS CXX" >&2; exit 2; }
source=$(realpath "$1")
work=$2
jobs=$3
cxx=$4
issue=$work/issue
tree=$work/tree

rm -rf "$issue"
mkdir -p "$issue"
cp -r "$source/tests/issue/second/." "$issue/"
cp -r "$source/issue/pictures" "$source/issue/font" "$issue/"
cmake -S "$source" -B "$tree" -DZX_ISSUE_DIR="$issue" -DZX_WITH_WEB=OFF -DZX_WITH_SDL=OFF \
    -DCMAKE_CXX_COMPILER="$cxx" >"$work/configure.log" 2>&1 ||
    { tail -20 "$work/configure.log"; exit 1; }
cmake --build "$tree" -j "$jobs" --target zandrex-play zx_issue >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log"; exit 1; }
# The issue file has the manifest's name, and only that one.
[ -f "$tree/issue/SAMPLE.EXE" ] || { echo "no $tree/issue/SAMPLE.EXE"; ls "$tree/issue"; exit 1; }
[ ! -e "$tree/issue/ZANDREX.EXE" ] || { echo "the second issue's tree made a ZANDREX.EXE"; exit 1; }
# The package, its desktop entry and the core's entry are named after the title.
grep -qx 'Name=SECOND ISSUE' "$tree/packaging/second-issue.desktop" ||
    { echo "no desktop entry second-issue.desktop named SECOND ISSUE"; ls "$tree/packaging"; exit 1; }
grep -qF 'set(CPACK_PACKAGE_NAME "second-issue")' "$tree/CPackConfig.cmake" ||
    { echo "the package is not named second-issue: $(grep CPACK_PACKAGE_NAME "$tree/CPackConfig.cmake")"; exit 1; }
grep -qx 'display_name = "SECOND ISSUE (disk magazine reader)"' "$tree/zandrex_libretro.info" ||
    { echo "the libretro core's entry is not the issue's: $(grep display_name "$tree/zandrex_libretro.info")"; exit 1; }
ctest --test-dir "$tree" --output-on-failure -R '^issue_walk$'
