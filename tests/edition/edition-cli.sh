#!/usr/bin/env bash
# zxedition's command line on the built issue: the text and HTML editions
# (every HTML file passing tidy without a warning), a saved article; and on
# damaged input (no file, a folder, a file cut short, a save that is none):
# one line on standard error, exit status 1, and nothing left behind. Then
# the files no tool may choke on, given to zxedition and to zxpack's --check
# and --extract (a folder, a named pipe without a writer, an endless device,
# a huge sparse file, an unreadable file, /proc/self/mem, a name holding a
# newline), and output that cannot be written whole (something in the way,
# a full disk, a folder that cannot be written): the same one line and
# status 1, and the output folder as it was.
set -uo pipefail
zxedition=$1 zxpack=$2 issue=$3 tidy=$4
sources="$(dirname "$0")/../../issue"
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
"$zxpack" --extract "$issue" "$work/extract" --issue "$sources" >/dev/null ||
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
# The hostile files, for each way in. A run that waits on the pipe is cut
# off by `timeout` and fails.
mkfifo "$work/pipe.exe"
truncate -s 3G "$work/sparse.exe"
truncate -s 3G "$work/CIKK_017.ZX1"
newline="$work/new"$'\n'"line.exe"
head -c 100 "$issue" >"$newline"
head -c 100 "$issue" >"$work/unreadable.exe"
chmod 000 "$work/unreadable.exe"
# Root reads any file whatever its mode: without the capabilities that let
# it, it cannot.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --bounding-set=-dac_override,-dac_read_search
             --inh-caps=-dac_override,-dac_read_search)
    "${as_user[@]}" true 2>/dev/null || as_user=(skip)
fi
hostile=("$work/folder.exe" "$work/pipe.exe" /dev/zero "$work/sparse.exe" "$work/CIKK_017.ZX1"
         "$work/unreadable.exe" /proc/self/mem "$newline")
# One run that must fail: exit status 1, one line on standard error that
# starts with the tool's name, nothing on standard output, no $out. zxpack
# reports a failure in its run as its other errors: the error, then a line
# that sums up (the tool "zxpack-run").
refused() {
    local what=$1 out=$2 tool=$3 lines=1 last="^$3: "
    shift 3
    if [ "$tool" = zxpack-run ]; then
        lines=2 last="^zxpack: .* failed (1 errors)$"
    fi
    timeout 60 "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1: $(cat "$work/stderr")"
    [ "$(wc -l <"$work/stderr")" -eq "$lines" ] || fail "$what: not $lines lines: $(cat "$work/stderr")"
    tail -1 "$work/stderr" | grep -q "$last" || fail "$what: $(cat "$work/stderr")"
    [ ! -s "$work/stdout" ] || fail "$what: wrote to standard output: $(cat "$work/stdout")"
    [ ! -e "$out" ] || fail "$what: $out was written"
}
for input in "${hostile[@]}"; do
    runner=()
    if [ "$input" = "$work/unreadable.exe" ]; then
        runner=("${as_user[@]}")
        [ "${runner[*]}" = skip ] && { echo "skipped: $input (root, no setpriv)"; continue; }
    fi
    name=$(basename "$input" | tr '\n' '_')
    out="$work/out-$name"
    refused "$name --text" "$out" zxedition "${runner[@]}" "$zxedition" --text "$input" "$out"
    refused "$name --html" "$out" zxedition "${runner[@]}" "$zxedition" --html "$input" "$out"
    refused "$name --check" "$out" zxpack "${runner[@]}" "$zxpack" --check "$input" --issue "$sources"
    refused "$name --extract" "$out" zxpack \
        "${runner[@]}" "$zxpack" --extract "$input" "$out" --issue "$sources"
done
# The newline in the name is shown as \n, on the one line.
"$zxedition" --text "$newline" "$work/out" 2>"$work/stderr"
grep -qF "new\nline.exe: " "$work/stderr" || fail "the name with a newline: $(cat "$work/stderr")"

# An earlier edition takes the new one's files in, all at once: the text
# edition joins the HTML edition in its folder, and a save's page joins both.
"$zxedition" --text "$issue" "$work/html" >/dev/null || fail "the text edition beside the HTML"
"$zxedition" --html "$work/CIKK_017.ZX1" "$work/html" >/dev/null 2>&1
[ -s "$work/html/zandrex.txt" ] && [ -s "$work/html/index.html" ] ||
    fail "the text and HTML editions do not share a folder"
# Something in the way: refused before anything is moved in, the folder as
# it was. A folder named as one of the files, a file no edition writes, a
# folder named as one of the extract's files.
for case in "index.html/" "notes.odt" "title.pcx/"; do
    out="$work/taken-${case%/}"
    mkdir -p "$out"
    if [ "${case%/}" != "$case" ]; then mkdir "$out/${case%/}"; else echo keep >"$out/$case"; fi
    before=$(ls -la "$out" | sed 1d)
    if [ "$case" = "title.pcx/" ]; then
        refused "extract into a folder with $case" "$work/nothing" zxpack-run \
            "$zxpack" --extract "$issue" "$out" --issue "$sources"
    else
        refused "an edition into a folder with $case" "$work/nothing" zxedition \
            "$zxedition" --html "$issue" "$out"
    fi
    [ "$(ls -la "$out" | sed 1d)" = "$before" ] || fail "the folder with $case was changed"
done
# A full disk: a small file system of its own (a mount in a namespace of
# its own, gone with it); the output fails part-way and leaves it empty.
if unshare -rm true 2>/dev/null; then
    mkdir "$work/small"
    run() {  # the command, @OUT@ standing for the output folder on the small disk
        unshare -rm bash -c '
            small=$1
            shift
            mount -t tmpfs -o size=200k tmpfs "$small" || exit 3
            "${@//@OUT@/$small/out}" >/dev/null 2>"$small/../stderr"
            echo "$? $(wc -l <"$small/../stderr") $(ls -A "$small" | wc -l)"' - "$work/small" "$@"
    }
    report=$(run "$zxedition" --html "$issue" @OUT@)
    [ "$report" = "1 1 0" ] ||
        fail "zxedition on a full disk (status, lines, entries left): $report: $(cat "$work/stderr")"
    report=$(run "$zxpack" --extract "$issue" @OUT@ --issue "$sources")
    [ "$report" = "1 2 0" ] ||
        fail "zxpack on a full disk (status, lines, entries left): $report: $(cat "$work/stderr")"
else
    echo "skipped: the full disk (no mount namespace here)"
fi
# A folder that cannot be written: the output, and the folders above it that
# it would make, are not left.
if [ "${as_user[*]}" != skip ]; then
    mkdir "$work/read-only"
    chmod 555 "$work/read-only"
    refused "an edition under a read-only folder" "$work/read-only/a" zxedition \
        "${as_user[@]}" "$zxedition" --text "$issue" "$work/read-only/a/b"
    chmod 755 "$work/read-only"
    mkdir "$work/read-only/a"
    chmod 555 "$work/read-only/a"
    refused "extract under a read-only folder" "$work/read-only/a/b" zxpack-run \
        "${as_user[@]}" "$zxpack" --extract "$issue" "$work/read-only/a/b/c" --issue "$sources"
    chmod 755 "$work/read-only/a"
fi

# Nothing left of the temporary folders.
leftovers=$(find "$work" -name '.*.[0-9]*.new' -o -name '.*.[0-9]*.old' | wc -l)
[ "$leftovers" -eq 0 ] || fail "$leftovers temporary folders left"

[ "$failures" -eq 0 ] && echo "zxedition: all checks passed"
exit $((failures > 0))
