#!/usr/bin/env bash
# zxedition's command line on the built issue: the text and HTML editions
# (every HTML file passing tidy without a warning), a saved article; and on
# damaged input (no file, a folder, a file cut short, a save that is none):
# one line on standard error, exit status 1, and nothing left behind.
set -uo pipefail
zxedition=$1 zxpack=$2 issue=$3 tidy=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-edition-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$zxedition" --text "$issue" "$work/text" >/dev/null || fail "the text edition"
"$zxedition" --html "$issue" "$work/html" >/dev/null || fail "the HTML edition"
[ -s "$work/text/zandrex.txt" ] || fail "no zandrex.txt"
count=$(ls "$work/html"/cikk-*.html 2>/dev/null | wc -l)
[ "$count" -eq 58 ] || fail "$count article pages, not 58"
for file in index.html zandrex.css title.png; do
    [ -s "$work/html/$file" ] || fail "no $file"
done
for page in "$work"/html/*.html; do
    if ! report=$("$tidy" -errors -quiet "$page" 2>&1) || [ -n "$report" ]; then
        fail "tidy on $(basename "$page"): $report"
    fi
done
if LC_ALL=C grep -q -P '[\x00-\x09\x0B-\x1F]' "$work/text/zandrex.txt" "$work"/html/*.html; then
    fail "a control byte other than LF in the editions"
fi
if grep -q $'\xEF\xBF\xBD' "$work/text/zandrex.txt" "$work"/html/*.html; then
    fail "a replacement character in the editions"
fi

# A saved article: the file's own bytes of article 17, under its save name,
# read as the same text as in the issue's edition.
"$zxpack" --extract "$issue" "$work/extract" --issue "$(dirname "$0")/../../issue" >/dev/null ||
    fail "zxpack --extract"
cp "$work/extract/article-17.bin" "$work/CIKK_017.ZX1"
"$zxedition" --text "$work/CIKK_017.ZX1" "$work/saved" >/dev/null || fail "the saved article's edition"
"$zxedition" --html "$work/CIKK_017.ZX1" "$work/saved" >/dev/null || fail "the saved article's HTML"
sed -n '/^==== 17\. cikk/,/^==== 18\. cikk/p' "$work/text/zandrex.txt" | head -n -2 >"$work/expected.txt"
cmp -s "$work/saved/CIKK_017.txt" "$work/expected.txt" || fail "CIKK_017.txt differs from article 17"
[ -s "$work/saved/cikk-17.html" ] || fail "no cikk-17.html for the save"

# Damaged input: each must fail with one line, status 1, and leave nothing.
mkdir "$work/folder.exe"
head -c 100000 "$issue" >"$work/short.exe"
head -c 7922 /dev/zero >"$work/CIKK_018.ZX1"
echo "not a save" >"$work/CIKK_001.ZX1"
for input in missing.exe folder.exe short.exe CIKK_018.ZX1 CIKK_001.ZX1; do
    for kind in --text --html; do
        out="$work/out-$input$kind"
        "$zxedition" "$kind" "$work/$input" "$out" >"$work/stdout" 2>"$work/stderr"
        status=$?
        [ "$status" -eq 1 ] || fail "$input $kind: exit status $status, not 1"
        [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$input $kind: not one line: $(cat "$work/stderr")"
        grep -q "^zxedition: $work/$input: " "$work/stderr" ||
            fail "$input $kind: the message does not name the file: $(cat "$work/stderr")"
        [ ! -e "$out" ] || fail "$input $kind: $out was written"
    done
done
# An output folder that is a file: refused, the file as it was.
echo keep >"$work/taken"
"$zxedition" --text "$issue" "$work/taken" >/dev/null 2>&1 && fail "writing over a file"
[ "$(cat "$work/taken")" = keep ] || fail "the file in the output folder's place was changed"
# Nothing left of the temporary folders.
leftovers=$(find "$work" -maxdepth 1 -name '.*zxedition-*' | wc -l)
[ "$leftovers" -eq 0 ] || fail "$leftovers temporary folders left"

[ "$failures" -eq 0 ] && echo "zxedition: all checks passed"
exit $((failures > 0))
