#!/usr/bin/env bash
# The page assembled for another issue (make-page.py) takes that issue's
# names: its file beside the page and in the page script's fetch, the
# one-file page STEM.html, the title and heading. The reader's script and
# .wasm are stand-ins; only the names matter here.
#
#   page-names.sh SOURCE_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: page-names.sh SOURCE_DIR" >&2; exit 2; }
source=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-page.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "var createZandrex;" >"$work/zandrex.js"
echo "wasm" >"$work/zandrex.wasm"
echo "var createZandrex;" >"$work/single.js"
echo "issue" >"$work/SAMPLE.EXE"
python3 "$source/src/frontends/web/make-page.py" --sources "$source/src/frontends/web" \
    --script "$work/zandrex.js" --single-script "$work/single.js" --issue "$work/SAMPLE.EXE" \
    --output "$work/web" --title 'Sample & <Issue>'

fail() { echo "$1"; exit 1; }
for name in SAMPLE.EXE SAMPLE.html index.html SAMPLE.EXE.gz SAMPLE.html.gz; do
    [ -f "$work/web/$name" ] || fail "no $name in the page's folder: $(ls "$work/web")"
done
for name in ZANDREX.EXE ZANDREX.html; do
    [ ! -e "$work/web/$name" ] || fail "the page's folder has the first issue's $name"
done
for page in index.html SAMPLE.html; do
    grep -qF '<title>Sample &amp; &lt;Issue&gt;</title>' "$work/web/$page" || fail "$page has not the issue's title"
    grep -qF '<h1 id="name">Sample &amp; &lt;Issue&gt;</h1>' "$work/web/$page" || fail "$page has not the issue's heading"
done
grep -qF 'href="SAMPLE.EXE"' "$work/web/index.html" || fail "index.html does not preload SAMPLE.EXE"
grep -qF 'const issueFileName = "SAMPLE.EXE";' "$work/web/zandrex-page.js" || fail "the page script does not load SAMPLE.EXE"
grep -qF 'const onePageName = "SAMPLE.html";' "$work/web/zandrex-page.js" || fail "the page script does not offer SAMPLE.html"
! grep -q 'ZANDREX\.\(EXE\|html\)' "$work/web/zandrex-page.js" "$work/web/index.html" ||
    fail "the page still names the first issue's files"
echo "the page takes SAMPLE.EXE, SAMPLE.html and the issue's title"
