// What the page's tests and its measurements share: the system's Chromium
// and Firefox ESR driven by puppeteer-core (no browser of its own is ever
// downloaded), the page's server on 127.0.0.1, the reader's page opened and
// its canvas against indexed PNG files, and the CPU time of the browser's
// processes.

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

// The first of `names` on PATH that can run.
function OnPath(names) {
  for (const name of names) {
    for (const dir of (process.env.PATH || "").split(path.delimiter)) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

// Chromium from ZX_CHROMIUM, else the first of these on PATH.
export function FindChromium() {
  const found = process.env.ZX_CHROMIUM || OnPath(["chromium", "chromium-browser", "google-chrome"]);
  if (!found) throw new Error("no chromium on PATH (set ZX_CHROMIUM)");
  return found;
}

// Firefox (Debian's ESR) from ZX_FIREFOX, else the first of these on PATH.
export function FindFirefox() {
  const found = process.env.ZX_FIREFOX || OnPath(["firefox-esr", "firefox"]);
  if (!found) throw new Error("no firefox-esr on PATH (set ZX_FIREFOX)");
  return found;
}

// Headless Chromium with a new empty profile; --no-sandbox only as root,
// where Chromium's sandbox cannot start. Downloads land in `downloads`
// when it is given.
export async function LaunchChromium(work, downloads) {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--window-size=800,600"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: FindChromium(), headless: true, userDataDir: profile, args,
    defaultViewport: { width: 800, height: 600 },
    downloadBehavior: downloads ? { policy: "allow", downloadPath: downloads } : undefined,
  });
}

// Headless Firefox over WebDriver BiDi with a new empty profile; downloads
// land in `downloads` without asking, through the profile's preferences
// (BiDi has no download call).
export async function LaunchFirefox(work, downloads) {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  const prefs = {
    "browser.shell.checkDefaultBrowser": false,
    "datareporting.policy.dataSubmissionEnabled": false,
    "toolkit.telemetry.reportingpolicy.firstRun": false,
  };
  if (downloads) {
    Object.assign(prefs, {
      "browser.download.folderList": 2, "browser.download.dir": downloads,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
      "browser.download.manager.showWhenStarting": false,
      "browser.download.alwaysOpenPanel": false,
      "browser.download.start_downloads_in_tmp_dir": false,
    });
  }
  return puppeteer.launch({
    browser: "firefox", executablePath: FindFirefox(), headless: true, userDataDir: profile,
    extraPrefsFirefox: prefs, defaultViewport: { width: 800, height: 600 },
  });
}

// The page's own server (src/frontends/web/serve.py, what `make serve`
// runs) on a free port of 127.0.0.1, serving `root`: the port is the one
// its first line names.
const servePy = fileURLToPath(new URL("../../src/frontends/web/serve.py", import.meta.url));
export async function Serve(root, script = servePy) {
  const child = spawn("python3", [script, root, "0", "--quiet"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("the server did not start in 10 s")), 10000);
    child.stdout.on("data", (chunk) => {
      text += chunk;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (match) {
        clearTimeout(timer);
        resolve(`http://127.0.0.1:${match[1]}`);
      }
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`the server ended (${code}) before it served`));
    });
  });
  child.stdout.resume();
  return { url, stop: () => child.kill() };
}

// An 8-bit indexed PNG: { width, height, indices, palette (RGB bytes) }.
export function ReadIndexedPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, palette = null;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[9] !== 3 || data[12] !== 0) {
        throw new Error(`${file}: not an 8-bit indexed, non-interlaced PNG`);
      }
    } else if (type === "PLTE") {
      palette = Buffer.from(data);
    } else if (type === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const indices = new Uint8Array(width * height);
  const stride = width + 1;
  for (let y = 0; y < height; y++) {
    const filter = raw[y * stride];
    for (let x = 0; x < width; x++) {
      const a = x > 0 ? indices[y * width + x - 1] : 0;
      const b = y > 0 ? indices[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? indices[(y - 1) * width + x - 1] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      indices[y * width + x] = (raw[y * stride + 1 + x] + predictor) & 0xFF;
    }
  }
  return { width, height, indices, palette };
}

// The pixels of a page's canvas as RGBA.
export async function CanvasPixels(page) {
  const frame = await page.evaluate(() => window.zandrex.pixels());
  return { width: frame.width, height: frame.height, rgba: Buffer.from(frame.rgba, "base64") };
}

// How many pixels of `canvas` differ from the indexed image (a size
// mismatch counts every pixel).
export function DifferingPixels(canvas, png) {
  return Differences(canvas, png).count;
}

// The differing pixels' count and the box around them ("" when none).
export function Differences(canvas, png) {
  if (canvas.width !== png.width || canvas.height !== png.height) {
    return { count: png.width * png.height,
             box: `size ${canvas.width}x${canvas.height}, not ${png.width}x${png.height}` };
  }
  let first = "";
  let count = 0, left = png.width, top = png.height, right = -1, bottom = -1;
  for (let i = 0; i < png.indices.length; i++) {
    const p = png.indices[i] * 3;
    if (canvas.rgba[i * 4] !== png.palette[p] || canvas.rgba[i * 4 + 1] !== png.palette[p + 1] ||
        canvas.rgba[i * 4 + 2] !== png.palette[p + 2]) {
      if (count === 0) {
        first = ` (first at ${i % png.width},${Math.floor(i / png.width)}: ` +
                `${[...canvas.rgba.subarray(i * 4, i * 4 + 3)]} for ${[...png.palette.subarray(p, p + 3)]})`;
      }
      count++;
      const x = i % png.width, y = Math.floor(i / png.width);
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  return { count, box: count ? `in ${left},${top} to ${right},${bottom}${first}` : "" };
}

// The CPU ticks (utime + stime) of a process and each of its descendants, by pid.
export function CpuTicks(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8"); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parents.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  const family = new Map();
  for (const [pid, tick] of ticks) {
    for (let p = pid; p > 1 && parents.has(p); p = parents.get(p)) {
      if (p === rootPid) { family.set(pid, tick); break; }
    }
  }
  return family;
}

// The percentage of one core the browser's processes use over `seconds`;
// a process that ends meanwhile counts for nothing, one that starts for all
// it used.
export async function IdleCpu(browser, seconds) {
  const pid = browser.process().pid;
  const before = CpuTicks(pid);
  const start = process.hrtime.bigint();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let ticks = 0;
  for (const [child, tick] of CpuTicks(pid)) ticks += tick - (before.get(child) ?? 0);
  const hz = 100;  // USER_HZ on Linux
  return ticks / hz * 100 / elapsed;
}

// A page of the reader in `browser`, opened at `url` and started: its
// first frame drawn. With `devtools` (Chromium) the page's downloads land in
// `downloads`; Firefox's land in the folder its profile names (BiDi sets
// none per page).
export async function OpenReaderPage(browser, devtools, url, downloads, onResponse) {
  const page = await browser.newPage();
  if (onResponse) page.on("response", onResponse);
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  if (downloads && devtools) {
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  return page;
}

export const Settled = (page) => page.evaluate(() => window.zandrex.settled());

// The canvas, once the reader settled, against the indexed image `png`:
// Differences and the canvas. A text screen may need the cursor's next
// blink, so a few more frames are looked at.
export async function MatchCanvas(page, png) {
  await Settled(page);
  let found = null, canvas = null;
  for (let frame = 0; frame < 4; frame++) {
    canvas = await CanvasPixels(page);
    found = Differences(canvas, png);
    if (found.count === 0) break;
    await page.evaluate(() => Promise.race([window.zandrex.nextFrame(),
                                            new Promise((r) => setTimeout(r, 300))]));
  }
  return { ...found, canvas };
}

// A screen pixel of the 640x480 picture as a point of the page.
export async function PagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  // A quarter into the pixel: the same pixel whether the browser rounds or
  // truncates the point.
  return { x: box.left + (x + 0.25) * box.width / 640, y: box.top + (y + 0.25) * box.height / 480 };
}

// True once `file` is wholly downloaded, within `seconds`.
export async function WaitForFile(file, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    // Chromium writes NAME.crdownload, Firefox NAME.part, until the end.
    if (fs.existsSync(file) && !fs.existsSync(file + ".crdownload") && !fs.existsSync(file + ".part")) {
      return true;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

export function TempDirectory(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), name));
}
