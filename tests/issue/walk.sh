#!/usr/bin/env bash
# An issue's reader walked in the headless runner: the start screen shows the
# issue's title bar, two keys later the contents page is on the screen, and
# leaving through the farewells ends in the issue's closing text. Any issue's
# tree runs it on its own issue file.
#
#   walk.sh ZANDREX_PLAY ISSUE_EXE ISSUE_DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: walk.sh ZANDREX_PLAY ISSUE_EXE ISSUE_DIR" >&2; exit 2; }
play=$(realpath "$1")
exe=$(realpath "$2")
issue=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-walk.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The manifest's value of KEY, the rest of its line.
value() { sed -n "s/^[ \t]*$1[ \t]\+//p" "$issue/manifest.txt" | head -1 | tr -d '\r' | sed 's/[ \t]*$//'; }
title=$(value title)
closing=$(value closing-text)

# The issue file under its own name in a folder of the walk's own.
cp "$exe" "$work/$(basename "$exe")"
cat >"$work/walk.play" <<'PLAY'
text start.txt
key Space
key Space
shot contents.png
text contents.txt
key Esc
key Space
key Space
text closing.txt
PLAY
(cd "$work" && "$play" walk.play >play.log 2>&1) || { echo "zandrex-play failed: $(tail -3 "$work/play.log")"; exit 1; }
cat "$work/play.log"
grep -qx 'exit code 0' "$work/play.log" || { echo "the walk did not end with exit code 0"; exit 1; }

grep -qF -- "$title" "$work/start.txt" || { echo "the start screen has no title bar '$title':"; cat "$work/start.txt"; exit 1; }
# The contents page is in graphics mode: a 640x480 shot, no text screen.
size=$(od -An -tu1 -j16 -N8 "$work/contents.png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
[ "$size" = "640 480" ] || { echo "the contents shot is $size, not 640 480"; exit 1; }
# Every line of the closing text is on the last screen.
while IFS= read -r line; do
    line=${line%$'\r'}
    [ -z "${line// /}" ] && continue
    grep -qF -- "$line" "$work/closing.txt" || { echo "the last screen lacks '$line':"; cat "$work/closing.txt"; exit 1; }
done <"$issue/$closing"
echo "walked $(basename "$exe"): start screen, contents, closing text"
