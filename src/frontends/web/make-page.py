#!/usr/bin/env python3
"""Assembles the reader's page: index.html with its script, .wasm, style and
the issue beside it, and ZANDREX.html, the same page in one file (the
script with the .wasm inside, the style, and the issue as base64) that
opens from the disk."""

import argparse
import base64
import pathlib
import shutil

parser = argparse.ArgumentParser()
parser.add_argument("--sources", required=True, type=pathlib.Path)
parser.add_argument("--script", required=True, type=pathlib.Path)
parser.add_argument("--single-script", required=True, type=pathlib.Path)
parser.add_argument("--issue", required=True, type=pathlib.Path)
parser.add_argument("--output", required=True, type=pathlib.Path)
args = parser.parse_args()

out = args.output
out.mkdir(parents=True, exist_ok=True)
shutil.copyfile(args.script, out / "zandrex.js")
shutil.copyfile(args.script.with_suffix(".wasm"), out / "zandrex.wasm")
shutil.copyfile(args.issue, out / "ZANDREX.EXE")
for name in ("index.html", "zandrex-page.css", "zandrex-page.js"):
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
    inline_script(args.single_script.read_text()),
    inline_script((args.sources / "zandrex-page.js").read_text()),
])
(out / "ZANDREX.html").write_text(html[:start] + scripts + html[end:])
