// The page's server (src/frontends/web/serve.py) on a small folder: gzip
// for the clients that accept it and the plain file for the others, each
// with its type; nothing outside the folder, whatever the path spells.
//
//   node serve-test.mjs SERVE_PY

import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import path from "node:path";
import zlib from "node:zlib";
import { Serve, TempDirectory } from "./WebPage.mjs";

const serveScript = path.resolve(process.argv[2]);
const work = TempDirectory("zandrex-serve-");
const root = path.join(work, "web");
fs.mkdirSync(path.join(root, "sub"), { recursive: true });
const files = {
  "index.html": "<!DOCTYPE html><title>x</title>",
  "zandrex.js": "var createZandrex = 1;".repeat(50),
  "zandrex.wasm": Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]),
  "ZANDREX.EXE": Buffer.alloc(3000, 7),
  "sub/page.css": "body{}",
  "sub/index.html": "<!DOCTYPE html><title>sub</title>",
};
for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(root, name), bytes);
for (const name of ["index.html", "zandrex.js", "zandrex.wasm"]) {
  fs.writeFileSync(path.join(root, name + ".gz"), zlib.gzipSync(fs.readFileSync(path.join(root, name))));
}
// A stale copy: older than its file, so never sent.
fs.writeFileSync(path.join(root, "sub/page.css.gz"), zlib.gzipSync("stale"));
fs.utimesSync(path.join(root, "sub/page.css.gz"), new Date(1e9), new Date(1e9));
fs.writeFileSync(path.join(work, "secret.txt"), "outside");
fs.symlinkSync(path.join(work, "secret.txt"), path.join(root, "link.txt"));
fs.symlinkSync(work, path.join(root, "up"));

let failures = 0;
function Check(ok, what) {
  if (!ok) failures++;
  console.log(`serve test${ok ? "" : " FAILED"}: ${what}`);
}

// A request as sent, the path byte for byte (no client normalises it).
function Raw(port, method, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1");
    const chunks = [];
    socket.on("data", (c) => chunks.push(c));
    socket.on("error", reject);
    socket.on("end", () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf("\r\n\r\n");
      const head = all.subarray(0, split).toString("latin1").split("\r\n");
      const status = Number(head[0].split(" ")[1]);
      const fields = {};
      for (const line of head.slice(1)) {
        const at = line.indexOf(":");
        fields[line.slice(0, at).toLowerCase()] = line.slice(at + 1).trim();
      }
      resolve({ status, headers: fields, body: all.subarray(split + 4) });
    });
    const lines = [`${method} ${target} HTTP/1.1`, "Host: 127.0.0.1", "Connection: close"];
    for (const [k, v] of Object.entries(headers)) lines.push(`${k}: ${v}`);
    socket.end(lines.join("\r\n") + "\r\n\r\n");
  });
}

const server = await Serve(root, serveScript);
const port = Number(new URL(server.url).port);
try {
  // What a client gets by what it accepts: [path, Accept-Encoding, gzipped?, type].
  const cases = [
    ["/zandrex.wasm", "gzip, deflate, br", true, "application/wasm"],
    ["/zandrex.wasm", undefined, false, "application/wasm"],
    ["/zandrex.js", "br;q=1, gzip;q=0", false, "text/javascript; charset=utf-8"],
    ["/zandrex.js", "*", true, "text/javascript; charset=utf-8"],
    ["/zandrex.js", "gzip;q=0, *", false, "text/javascript; charset=utf-8"],
    ["/zandrex.js", "deflate", false, "text/javascript; charset=utf-8"],
    ["/", "gzip", true, "text/html; charset=utf-8"],
    ["/index.html?x=1#y", "GZIP;Q=0.5", true, "text/html; charset=utf-8"],
    ["/ZANDREX.EXE", "gzip", false, "application/octet-stream"],
    ["/sub/page.css", "gzip", false, "text/css; charset=utf-8"],
    ["/sub/", "gzip", false, "text/html; charset=utf-8"],
  ];
  for (const [target, accept, gzipped, type] of cases) {
    const headers = accept === undefined ? {} : { "Accept-Encoding": accept };
    const got = await Raw(port, "GET", target, headers);
    const name = `${target.slice(1).replace(/[?#].*/, "")}`.replace(/(^|\/)$/, "$1index.html");
    const body = got.headers["content-encoding"] === "gzip" ? zlib.gunzipSync(got.body) : got.body;
    Check(got.status === 200 && (got.headers["content-encoding"] === "gzip") === gzipped &&
          got.headers["content-type"] === type &&
          Number(got.headers["content-length"]) === got.body.length &&
          Buffer.compare(body, Buffer.from(files[name])) === 0 &&
          got.headers.vary === "Accept-Encoding",
          `GET ${target} (Accept-Encoding: ${accept ?? "none"}): ${got.status}, ` +
          `${got.headers["content-encoding"] ?? "plain"}, ${got.headers["content-type"]}`);
  }
  const head = await Raw(port, "HEAD", "/zandrex.wasm", { "Accept-Encoding": "gzip" });
  Check(head.status === 200 && head.body.length === 0 && head.headers["content-encoding"] === "gzip" &&
        Number(head.headers["content-length"]) === fs.statSync(path.join(root, "zandrex.wasm.gz")).size,
        "HEAD: the gzipped copy's headers, no body");
  const post = await Raw(port, "POST", "/index.html");
  Check(post.status === 501, `POST is refused (${post.status})`);

  // Nothing outside the folder, nor a folder, nor a file that is not there.
  const outside = ["/../secret.txt", "/%2e%2e/secret.txt", "/sub/..%2f..%2fsecret.txt",
                   "/..%5csecret.txt", "/sub/%2E%2E/%2E%2E/secret.txt", "//secret.txt",
                   "/link.txt", "/up/secret.txt", "/sub", "/sub//", "/missing.html",
                   "/index.html%00.txt", "/./index.html", "/%ff", "secret.txt",
                   `/${"../".repeat(10)}etc/passwd`, "/%2fetc%2fpasswd"];
  for (const target of outside) {
    const got = await Raw(port, "GET", target);
    Check(got.status === 404 && !got.body.includes("outside"), `GET ${target}: ${got.status}`);
  }

  // The server listens on 127.0.0.1 only.
  const addresses = Object.values((await import("node:os")).networkInterfaces()).flat()
    .filter((a) => a.family === "IPv4" && !a.internal).map((a) => a.address);
  for (const address of addresses.slice(0, 1)) {
    const reached = await new Promise((resolve) => {
      const socket = net.connect(port, address, () => { socket.destroy(); resolve(true); });
      socket.on("error", () => resolve(false));
    });
    Check(!reached, `not reachable on ${address}`);
  }

  // A browser-like client through node's own HTTP parser.
  const viaHttp = await new Promise((resolve, reject) => {
    http.get(`${server.url}/zandrex.wasm`, { headers: { "Accept-Encoding": "gzip" } }, (response) => {
      response.resume();
      response.on("end", () => resolve(response.headers));
    }).on("error", reject);
  });
  Check(viaHttp["content-encoding"] === "gzip", "node's HTTP client reads the gzipped reply");
} finally {
  server.stop();
}

fs.rmSync(work, { recursive: true, force: true });
if (failures > 0) {
  console.log(`serve test: ${failures} failures`);
  process.exit(1);
}
console.log("serve test: passed");
