#!/usr/bin/env python3
"""Serves the reader's page folder on 127.0.0.1 only: GET and HEAD of the
files inside the folder and nothing outside it. A client that accepts gzip
gets a file's pre-compressed copy (NAME.gz, written beside it when the page
is built) with Content-Encoding: gzip; any other client gets the file
itself. Each file goes with its own Content-Type (application/wasm for the
WebAssembly, which the browser's streaming compiler insists on).

    serve.py FOLDER PORT [--quiet]
"""

import argparse
import email.utils
import http.server
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
}


def content_type(name):
    return TYPES.get(posixpath.splitext(name)[1].lower(), "application/octet-stream")


def accepts_gzip(header):
    """Whether an Accept-Encoding header allows gzip: named with a quality
    above 0, or not named and allowed by "*" (RFC 9110, 12.5.3)."""
    named = wildcard = None
    for item in (header or "").split(","):
        name, _, parameters = item.strip().partition(";")
        name = name.strip().lower()
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name in ("gzip", "x-gzip"):
            named = quality
        elif name == "*":
            wildcard = quality
    chosen = named if named is not None else wildcard
    return chosen is not None and chosen > 0


def resolve(root, url_path):
    """The file a request path names inside `root`, or None: only plain
    names separated by "/", no "." or ".." segment, no backslash or NUL, and
    the real path (after symbolic links) inside the folder and a regular
    file. A path ending in "/" names the folder's index.html."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path, errors="strict")
    if not path.startswith("/") or "\\" in path or "\0" in path:
        return None
    segments = path[1:].split("/")
    if segments[-1] == "":
        segments[-1] = "index.html"  # a folder's page
    if any(s in ("", ".", "..") for s in segments):
        return None
    candidate = os.path.realpath(os.path.join(root, *segments))
    if os.path.commonpath([root, candidate]) != root or not os.path.isfile(candidate):
        return None
    return candidate


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "zandrex-serve"
    sys_version = ""
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.respond(body=True)

    def do_HEAD(self):
        self.respond(body=False)

    def respond(self, body):
        try:
            file = resolve(self.server.root, self.path)
        except UnicodeDecodeError:
            file = None
        if file is None:
            self.send_error(404, "Not found")
            return
        plain = os.stat(file)
        sent, encoding = file, None
        packed = file + ".gz"
        if accepts_gzip(self.headers.get("Accept-Encoding")) and not file.endswith(".gz"):
            try:
                # A copy older than its file is stale: the file goes instead.
                if os.stat(packed).st_mtime >= plain.st_mtime:
                    sent, encoding = packed, "gzip"
            except OSError:
                pass
        modified = email.utils.formatdate(plain.st_mtime, usegmt=True)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(plain.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Last-Modified", modified)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return
            except (TypeError, ValueError, OverflowError):
                pass
        with open(sent, "rb") as stream:
            data = stream.read()
        self.send_response(200)
        self.send_header("Content-Type", content_type(file))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serves the reader's page on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("port", type=int)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    root = os.path.realpath(args.folder)
    if not os.path.isdir(root):
        sys.exit(f"serve.py: {args.folder} is not a folder")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.root = root
    server.quiet = args.quiet
    server.daemon_threads = True
    print(f"Serving {root} on http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
