#!/usr/bin/env bash
# zxpack new and zxpack --check DIR on the command line: the new folder
# checks and packs, a second new over it is refused, and a broken copy gets
# every fault listed in one run, exit status 1.
set -euo pipefail
zxpack=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zxpack-new-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$zxpack" new "$scratch/zine" --title "Shell Zine #2" --program SHELLZ.EXE >/dev/null
grep -qx 'program-file SHELLZ.EXE' "$scratch/zine/manifest.txt" || fail "program-file not written"
"$zxpack" --check "$scratch/zine" >"$scratch/out" || fail "--check on a new issue failed"
grep -q ': ok (contents pages 1, articles 2' "$scratch/out" || fail "no ok line: $(cat "$scratch/out")"
"$zxpack" --issue "$scratch/zine" --data-area "$scratch/DataArea.bin" --tables "$scratch/Tables.cpp" \
    >/dev/null || fail "the new issue does not pack"

before=$(cd "$scratch/zine" && find . -type f -exec sha256sum {} + | sort)
if "$zxpack" new "$scratch/zine" 2>"$scratch/err"; then fail "new over a non-empty folder"; fi
grep -q 'exists and is not empty' "$scratch/err" || fail "no reason: $(cat "$scratch/err")"
[ "$before" = "$(cd "$scratch/zine" && find . -type f -exec sha256sum {} + | sort)" ] ||
    fail "new changed an existing folder"

sed -i 's/^entry Making an issue/entri Making an issue/' "$scratch/zine/contents.txt"
printf 'A line far too long for the screen: %070d\n' 0 >>"$scratch/zine/articles/01.txt"
status=0
"$zxpack" --check "$scratch/zine" 2>"$scratch/err" >/dev/null || status=$?
[ "$status" = 1 ] || fail "--check on a broken issue exited $status"
grep -q 'contents.txt:8:' "$scratch/err" || fail "contents fault not listed: $(cat "$scratch/err")"
grep -q 'articles/01.txt:27:65:' "$scratch/err" || fail "article fault not listed: $(cat "$scratch/err")"
echo ok
