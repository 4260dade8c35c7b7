#!/usr/bin/env python3
"""Assembles the reader's page: index.html with its script, .wasm, style and
the issue file beside it, under the issue file's own name (ZANDREX.EXE),
and STEM.html (ZANDREX.html), the same page in one file (the script with
the .wasm inside, the style, and the issue as base64) that opens from the
disk; the page's title and heading are the issue's name (--title). The
scripts are minified when a minifier (terser) is named, and each file a server sends gets a gzipped copy beside it, NAME.gz,
the same bytes from every build (no name, no time), which the page's server
sends to browsers that accept gzip: zopfli's deflate where zopfli is named
(5 to 7 % smaller than gzip's best, and every browser reads it),
else gzip at level 9."""

import argparse
import base64
import gzip
from html import escape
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
parser.add_argument("--title", default="ZANDREX #1", help="the issue's name, the page's title")
parser.add_argument("--minifier", type=pathlib.Path, help="terser, else the scripts stay as they are")
parser.add_argument("--zopfli", type=pathlib.Path, help="zopfli, else gzip compresses the copies")
args = parser.parse_args()


# The names the page script loads and offers, set in its one declaration of each.
issue_name = args.issue.name
page_name = args.issue.stem + ".html"
names = {'const issueFileName = "ZANDREX.EXE";': 'const issueFileName = "' + issue_name + '";',
         'const onePageName = "ZANDREX.html";': 'const onePageName = "' + page_name + '";'}


def named(text):
    for declaration, own in names.items():
        if declaration not in text:
            raise SystemExit("make-page.py: the page script lacks " + declaration)
        text = text.replace(declaration, own)
    return text


def minified(path, text=None):
    text = path.read_text() if text is None else text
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
page_source = args.sources / "zandrex-page.js"
page_script = minified(page_source, named(page_source.read_text()))
(out / "zandrex.js").write_text(script)
(out / "zandrex-page.js").write_text(page_script)
shutil.copyfile(args.script.with_suffix(".wasm"), out / "zandrex.wasm")
shutil.copyfile(args.issue, out / issue_name)
shutil.copyfile(args.sources / "zandrex-page.css", out / "zandrex-page.css")
html = (args.sources / "index.html").read_text()
html = html.replace("<title>ZANDREX #1</title>", "<title>" + escape(args.title) + "</title>")
html = html.replace('<h1 id="name">ZANDREX #1</h1>', '<h1 id="name">' + escape(args.title) + "</h1>")
html = html.replace('href="ZANDREX.EXE"', 'href="' + issue_name + '"')
(out / "index.html").write_text(html)


def inline_script(text):
    # An inline script ends at the first "</script"; inside strings "<\/" is the same text.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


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
(out / page_name).write_text(html[:start] + scripts + html[end:])

for name in ("index.html", "zandrex-page.css", "zandrex.js", "zandrex-page.js", "zandrex.wasm",
             issue_name, page_name):
    if args.zopfli:
        packed = subprocess.run([str(args.zopfli), "-c", "--gzip", str(out / name)],
                                capture_output=True, check=True).stdout
    else:
        packed = gzip.compress((out / name).read_bytes(), compresslevel=9, mtime=0)
    (out / (name + ".gz")).write_bytes(packed)
