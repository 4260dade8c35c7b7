#!/usr/bin/env python3
"""Assembles the reader's page: index.html with its script, .wasm, style and
the issue beside it, and ZANDREX.html, the same page in one file (the
script with the .wasm inside, the style, and the issue as base64) that
opens from the disk. The scripts are minified when a minifier (terser) is
named, and each file a server sends gets a gzipped copy beside it, NAME.gz,
the same bytes from every build (no name, no time), which the page's server
sends to browsers that accept gzip: zopfli's deflate where zopfli is named
(5 to 7 % smaller than gzip's best, and every browser reads it),
else gzip at level 9."""

import argparse
import base64
import gzip
import os
import pathlib
import shutil
import subprocess

parser = argparse.ArgumentParser()
parser.add_argument("--sources", required=True, type=pathlib.Path)
parser.add_argument("--script", required=True, type=pathlib.Path)
parser.add_argument("--single-script", required=True, type=pathlib.Path)
parser.add_argument("--issue", required=True, type=pathlib.Path)
parser.add_argument("--output", required=True, type=pathlib.Path)
parser.add_argument("--minifier", type=pathlib.Path, help="terser, else the scripts stay as they are")
parser.add_argument("--zopfli", type=pathlib.Path, help="zopfli, else gzip compresses the copies")
args = parser.parse_args()


def minified(path):
    text = path.read_text()
    if not args.minifier:
        return text
    # Compressed and with short local names; the global names the page and
    # its tests use (createZandrex, window.zandrex) stay.
    env = dict(os.environ, NODE_PATH=os.pathsep.join(filter(None, [os.environ.get("NODE_PATH"),
                                                                   "/usr/share/nodejs"])))
    return subprocess.run([str(args.minifier), "--compress", "--mangle"], input=text, text=True,
                          capture_output=True, check=True, env=env).stdout


out = args.output
out.mkdir(parents=True, exist_ok=True)
script = minified(args.script)
page_script = minified(args.sources / "zandrex-page.js")
(out / "zandrex.js").write_text(script)
(out / "zandrex-page.js").write_text(page_script)
shutil.copyfile(args.script.with_suffix(".wasm"), out / "zandrex.wasm")
shutil.copyfile(args.issue, out / "ZANDREX.EXE")
for name in ("index.html", "zandrex-page.css"):
    shutil.copyfile(args.sources / name, out / name)


def inline_script(text):
    # An inline script ends at the first "</script"; inside strings "<\/" is the same text.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


html = (args.sources / "index.html").read_text()
css = (args.sources / "zandrex-page.css").read_text()
html = html.replace('<link rel="stylesheet" href="zandrex-page.css">', "<style>\n" + css + "</style>")
# Nothing to fetch from file://: the preloads go.
html = html[:html.index("<!--ZX-PRELOAD-->")] + html[html.index("<!--/ZX-PRELOAD-->") + 18:]
start = html.index("<!--ZX-SCRIPTS-->")
end = html.index("<!--/ZX-SCRIPTS-->") + len("<!--/ZX-SCRIPTS-->")
issue = base64.b64encode(args.issue.read_bytes()).decode("ascii")
scripts = "\n".join([
    inline_script('window.ZANDREX_ISSUE = "' + issue + '";'),
    inline_script(minified(args.single_script)),
    inline_script(page_script),
])
(out / "ZANDREX.html").write_text(html[:start] + scripts + html[end:])

for name in ("index.html", "zandrex-page.css", "zandrex.js", "zandrex-page.js", "zandrex.wasm",
             "ZANDREX.EXE", "ZANDREX.html"):
    if args.zopfli:
        packed = subprocess.run([str(args.zopfli), "-c", "--gzip", str(out / name)],
                                capture_output=True, check=True).stdout
    else:
        packed = gzip.compress((out / name).read_bytes(), compresslevel=9, mtime=0)
    (out / (name + ".gz")).write_bytes(packed)
