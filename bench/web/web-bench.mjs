// The page's figures in headless Chromium, served from 127.0.0.1: load to
// the first picture (the start screen), key to the new article page drawn
// (median over page turns), the idle CPU of the browser's processes in the
// contents and on the start screen with its blinking cursor, and the size
// of the script and the .wasm gzipped. A table holds them against the
// targets; the run fails if one is missed.
//
//   node bench/web/web-bench.mjs WEB_DIR      (make bench-web)

import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { IdleCpu, LaunchChromium, Serve, TempDirectory } from "../../tests/web/WebPage.mjs";

const webDir = path.resolve(process.argv[2] || "build/web");
const loads = Number(process.env.ZX_BENCH_LOADS || 15);
const turns = Number(process.env.ZX_BENCH_TURNS || 300);
const idleSeconds = Number(process.env.ZX_IDLE_SECONDS || 10);

const Median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const work = TempDirectory("zandrex-web-bench-");
const browser = await LaunchChromium(work);
const server = await Serve(webDir);
const rows = [];
try {
  // Load to the start screen, in a fresh page each time (the files cached
  // after the first, as a reader's second visit).
  const firstFrames = [];
  for (let i = 0; i < loads; i++) {
    const page = await browser.newPage();
    await page.goto(`${server.url}/index.html`);
    await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
    firstFrames.push(await page.evaluate(() => window.zandrex.firstFrameAt()));
    await page.close();
  }
  rows.push(["load to the start screen drawn (median, ms)", Median(firstFrames), 60]);
  console.log(`load to the first picture: ${firstFrames.map((v) => v.toFixed(1)).join(" ")} ms`);

  const page = await browser.newPage();
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  const settled = () => page.evaluate(() => window.zandrex.settled());
  await settled();
  const startIdle = await IdleCpu(browser, idleSeconds);
  rows.push([`idle CPU, start screen, ${idleSeconds} s (% of a core)`, startIdle, 1]);
  await page.keyboard.press("Space");
  await settled();
  await page.keyboard.press("Space");
  await settled();
  const contentsIdle = await IdleCpu(browser, idleSeconds);
  rows.push([`idle CPU, contents, ${idleSeconds} s (% of a core)`, contentsIdle, 1]);
  await page.keyboard.press("Enter");
  await settled();
  const before = (await page.evaluate(() => window.zandrex.keyLatencies())).length;
  for (let i = 0; i < turns; i++) {
    await page.keyboard.press(i % 2 === 0 ? "ArrowDown" : "ArrowUp");
    await settled();
  }
  const latencies = (await page.evaluate(() => window.zandrex.keyLatencies())).slice(before);
  if (latencies.length !== turns) throw new Error(`${latencies.length} of ${turns} turns drew a page`);
  rows.push([`key to the new article page drawn (median of ${turns}, ms)`, Median(latencies), 2]);
  console.log(`page turns: fastest ${Math.min(...latencies).toFixed(2)} ms, slowest ${Math.max(...latencies).toFixed(2)} ms`);
  await page.close();

  // The browser's own cost of a blink at the cursor's rate, for scale: a
  // page that only shows and hides a small div every CursorBlinkMs.
  const blink = await browser.newPage();
  await blink.setContent(`<body style="background:#000"><div id="d" style="width:8px;height:2px;
      background:#aaa"></div><script>let on = true; setInterval(() => { on = !on;
      d.style.visibility = on ? "visible" : "hidden"; }, ${Math.floor(8 * 1000 / 70)});</script>`);
  await new Promise((r) => setTimeout(r, 500));
  const floor = await IdleCpu(browser, idleSeconds);
  console.log(`for scale: a bare page blinking a div at the cursor's rate uses ${floor.toFixed(2)}% of a core`);
  await blink.close();
} finally {
  server.stop();
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}

const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(webDir, name)), { level: 9 }).length / 1024;
const script = gzipped("zandrex.js"), wasm = gzipped("zandrex.wasm"), page = gzipped("zandrex-page.js");
console.log(`gzipped: zandrex.js ${script.toFixed(1)} KB, zandrex.wasm ${wasm.toFixed(1)} KB, zandrex-page.js ${page.toFixed(1)} KB`);
rows.push(["zandrex.js + zandrex.wasm + zandrex-page.js gzipped (KB)", script + wasm + page, 100]);

let missed = 0;
console.log("\n| figure | measured | target |\n|---|---|---|");
for (const [what, value, limit] of rows) {
  const ok = value <= limit;
  if (!ok) missed++;
  console.log(`| ${what} | ${value.toFixed(value < 10 ? 2 : 1)} | at most ${limit}${ok ? "" : "  MISSED"} |`);
}
process.exit(missed > 0 ? 1 : 0);
