// The page's figures in headless Chromium, served by the page's own server
// from 127.0.0.1, each against a bare page measured in the same run, so
// that a busy machine slows both alike:
// - what a visitor downloads, as the browser received it (gzipped): the
//   whole and the code alone (the scripts and the .wasm);
// - load to the first picture (the start screen), median of fresh pages,
//   against a bare page that draws one picture of the same size;
// - key to the new article page drawn, median of page turns, against the
//   bare page drawing a whole new picture at each key;
// - the idle CPU of all the browser's processes in the contents and in an
//   article against a blank tab, and on the start screen, whose cursor
//   blinks, against a bare page that blinks a cell of the same picture at
//   the same rate; the states taken in turn, each against its counterpart
//   of the same round, and the median of the rounds' differences.
// A table holds them against the targets; the run fails if one is missed.
//
//   node bench/web/web-bench.mjs WEB_DIR      (make bench-web)

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { IdleCpu, LaunchChromium, Serve, TempDirectory } from "../../tests/web/WebPage.mjs";

const webDir = path.resolve(process.argv[2] || "build/web");
const loads = Number(process.env.ZX_BENCH_LOADS || 15);
const turns = Number(process.env.ZX_BENCH_TURNS || 300);
const idleSeconds = Number(process.env.ZX_IDLE_SECONDS || 5);
const rounds = Number(process.env.ZX_IDLE_ROUNDS || 5);
// The text screen's cursor: a blink every 8 ticks of the 70 Hz frame.
const blinkMs = Math.floor(8 * 1000 / 70);

const Median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const Sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The bare pages, served beside the reader by the same server.
const work = TempDirectory("zandrex-web-bench-");
const bare = path.join(work, "bare");
fs.mkdirSync(bare);
const canvasStyle = "position:absolute;left:0;top:32px;width:640px;height:480px;image-rendering:pixelated";
// One picture drawn at load; at each key a whole new picture (the reader's
// conversion of 32-bit pixels included), its time from the key's event on.
fs.writeFileSync(path.join(bare, "load.html"), `<!DOCTYPE html><html><body style="margin:0;background:#000">
<canvas id="c" width="640" height="400" style="${canvasStyle}"></canvas><script>
const context = c.getContext("2d", { alpha: false });
const image = context.createImageData(640, 400), out = new Uint32Array(image.data.buffer);
const source = new Uint32Array(640 * 400);
let frame = 0, firstFrameAt = -1;
const latencies = [];
function draw() {
  frame++;
  for (let i = 0; i < source.length; i++) source[i] = 0xFF000000 | ((i + frame) * 2654435761 & 0xFFFFFF);
  for (let i = 0; i < source.length; i++) {
    const v = source[i];
    out[i] = (v & 0xFF00FF00) | ((v >>> 16) & 0xFF) | ((v & 0xFF) << 16);
  }
  context.putImageData(image, 0, 0);
}
draw();
firstFrameAt = performance.now();
addEventListener("keydown", (event) => { draw(); latencies.push(performance.now() - event.timeStamp); });
window.bare = { firstFrameAt: () => firstFrameAt, latencies: () => latencies.slice() };
</script></body></html>`);
// A cell of the cursor's size in the same picture, shown and hidden at the
// cursor's rate.
fs.writeFileSync(path.join(bare, "blink.html"), `<!DOCTYPE html><html><body style="margin:0;background:#000">
<canvas id="c" width="640" height="400" style="${canvasStyle}"></canvas><script>
const context = c.getContext("2d", { alpha: false });
context.fillStyle = "#000"; context.fillRect(0, 0, 640, 400);
let on = true;
setInterval(() => {
  on = !on;
  context.fillStyle = on ? "#aaa" : "#000";
  context.fillRect(8 * 20, 16 * 12 + 14, 8, 2);
}, ${blinkMs});
</script></body></html>`);

const browser = await LaunchChromium(work);
const server = await Serve(webDir);
const bareServer = await Serve(bare);
const rows = [];
const notes = [];
// [what, measured, target, unit]: a figure is met when measured <= target.
const Row = (what, value, limit, unit = "") => rows.push([what, value, limit, unit]);

async function OpenReader() {
  const page = await browser.newPage();
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  await page.evaluate(() => window.zandrex.settled());
  return page;
}
async function Keys(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.evaluate(() => window.zandrex.settled());
  }
}
// The idle CPU with one page open, after two seconds to settle (a page
// closed before it takes a moment to end).
async function Idle() {
  await Sleep(2000);
  return IdleCpu(browser, idleSeconds);
}

try {
  // What a visitor downloads, from the browser's own count of the bytes of
  // each body on a first visit (a fresh profile): the page and all it fetched.
  const first = await OpenReader();
  const received = await first.evaluate(() => [...performance.getEntriesByType("navigation"),
                                               ...performance.getEntriesByType("resource")]
    .map((e) => ({ name: e.name.replace(/^.*\//, "") || "index.html", sent: e.encodedBodySize,
                   size: e.decodedBodySize })));
  await first.close();
  for (const e of received) notes.push(`${e.name}: ${e.sent} bytes received for ${e.size}`);
  const total = received.reduce((sum, e) => sum + e.sent, 0) / 1024;
  const code = received.filter((e) => /^zandrex(-page)?\.(js|wasm)$/.test(e.name))
    .reduce((sum, e) => sum + e.sent, 0) / 1024;
  Row("everything a visitor downloads, as received (KB)", total, 240);
  Row("the code: zandrex.js, zandrex.wasm, zandrex-page.js as received (KB)", code, 86);

  // Load to the first picture, the reader and the bare page in turn, each
  // in a fresh page (the files cached after the first, as a second visit).
  const readerLoads = [], bareLoads = [];
  for (let i = 0; i < loads; i++) {
    const page = await OpenReader();
    readerLoads.push(await page.evaluate(() => window.zandrex.firstFrameAt()));
    await page.close();
    const plain = await browser.newPage();
    await plain.goto(`${bareServer.url}/load.html`);
    bareLoads.push(await plain.evaluate(() => window.bare.firstFrameAt()));
    await plain.close();
  }
  const load = Median(readerLoads), bareLoad = Median(bareLoads);
  notes.push(`load to the first picture: ${readerLoads.map((v) => v.toFixed(1)).join(" ")} ms; ` +
             `the bare page: ${bareLoads.map((v) => v.toFixed(1)).join(" ")} ms`);
  Row("load to the start screen drawn (median, ms)", load, null);
  Row("  a bare page's load to its picture (median, ms)", bareLoad, null);
  Row("  the reader's load over the bare page's", load / bareLoad, 12, "x");

  // Key to the new article page drawn, against the bare page's key to its
  // new picture.
  const page = await OpenReader();
  await Keys(page, " ", " ", "Enter");
  const before = (await page.evaluate(() => window.zandrex.keyLatencies())).length;
  for (let i = 0; i < turns; i++) await Keys(page, i % 2 === 0 ? "ArrowDown" : "ArrowUp");
  const latencies = (await page.evaluate(() => window.zandrex.keyLatencies())).slice(before);
  if (latencies.length !== turns) throw new Error(`${latencies.length} of ${turns} turns drew a page`);
  await page.close();
  const plain = await browser.newPage();
  await plain.goto(`${bareServer.url}/load.html`);
  for (let i = 0; i < turns; i++) await plain.keyboard.press(i % 2 === 0 ? "ArrowDown" : "ArrowUp");
  const bareLatencies = await plain.evaluate(() => window.bare.latencies());
  await plain.close();
  const key = Median(latencies), bareKey = Median(bareLatencies);
  notes.push(`page turns: fastest ${Math.min(...latencies).toFixed(2)} ms, slowest ${Math.max(...latencies).toFixed(2)} ms`);
  Row(`key to the new article page drawn (median of ${turns}, ms)`, key, null);
  Row("  a bare page's key to a new picture drawn (median, ms)", bareKey, null);
  Row("  the reader's key to page over the bare page's", key / bareKey, 4, "x");

  // The idle CPU, the states in turn: a blank tab, the reader's contents
  // and an article; then the start screen and the bare blinking page.
  const idle = { blank: [], contents: [], article: [], start: [], blink: [] };
  for (let round = 0; round < rounds; round++) {
    const blank = await browser.newPage();
    await blank.goto("about:blank");
    idle.blank.push(await Idle());
    await blank.close();
    const reader = await OpenReader();
    await Keys(reader, " ", " ");
    idle.contents.push(await Idle());
    await Keys(reader, "Enter");
    idle.article.push(await Idle());
    await reader.close();
    const starting = await OpenReader();
    idle.start.push(await Idle());
    await starting.close();
    const blinking = await browser.newPage();
    await blinking.goto(`${bareServer.url}/blink.html`);
    idle.blink.push(await Idle());
    await blinking.close();
  }
  for (const [k, v] of Object.entries(idle)) {
    notes.push(`idle ${k}: ${v.map((x) => x.toFixed(2)).join(" ")} % of a core`);
  }
  const Over = (state, base) => Median(idle[state].map((v, round) => v - idle[base][round]));
  const s = `${rounds} x ${idleSeconds} s`;
  Row(`idle CPU, a blank tab (median of ${s}, % of a core)`, Median(idle.blank), null);
  Row("idle CPU, contents, over the blank tab (median, % of a core)", Over("contents", "blank"), 0.5);
  Row("idle CPU, article, over the blank tab (median, % of a core)", Over("article", "blank"), 0.5);
  Row(`idle CPU, a bare page blinking the cursor's cell (median of ${s}, %)`, Median(idle.blink), null);
  Row("idle CPU, start screen, over the bare blinking page (median, % of a core)",
      Over("start", "blink"), 0.5);
} finally {
  server.stop();
  bareServer.stop();
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}

for (const note of notes) console.log(note);
let missed = 0;
console.log(`\nthe machine: ${execFileSync("uptime").toString().trim()}`);
console.log("\n| figure | measured | target |\n|---|---|---|");
for (const [what, value, limit, unit] of rows) {
  const ok = limit === null || value <= limit;
  if (!ok) missed++;
  const target = limit === null ? "" : `at most ${limit}${unit}${ok ? "" : "  MISSED"}`;
  console.log(`| ${what} | ${value.toFixed(Math.abs(value) < 10 ? 2 : 1)}${unit} | ${target} |`);
}
process.exit(missed > 0 ? 1 : 0);
