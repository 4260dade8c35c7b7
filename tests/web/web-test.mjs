// The reader's page in headless Chromium and in headless Firefox ESR (over
// WebDriver BiDi): served from 127.0.0.1 and opened as the one file from
// file://, driven with real key presses, pointer moves and clicks, its
// canvas compared pixel for pixel with the headless runner's shots of the
// same steps and between the two browsers; the saved article's download,
// the screenshot's PNG, the closing text, the idle CPU, full screen, twice
// the size and a touch tap, a damaged issue and a browser without
// WebAssembly. The walk is one function of the browser: what only the
// DevTools protocol offers (full screen in headless mode, touch emulation)
// is walked in Chromium alone.
//
//   node web-test.mjs WEB_DIR ZANDREX_PLAY ISSUE_DIR

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {
  CanvasPixels, Differences, IdleCpu, LaunchChromium, LaunchFirefox, ReadIndexedPng, Serve,
  TempDirectory,
} from "./WebPage.mjs";

const [webDir, play, issueDir] = process.argv.slice(2).map((p) => path.resolve(p));
const idleLimit = Number(process.env.ZX_IDLE_CPU_LIMIT || 20);
const idleSeconds = Number(process.env.ZX_IDLE_SECONDS || 3);
const work = TempDirectory("zandrex-web-");
let failures = 0;
let browserName = "";  // the browser walking, named in each line

function Check(ok, what) {
  if (!ok) failures++;
  console.log(`web test${ok ? "" : " FAILED"}: ${browserName}: ${what}`);
}

for (const file of ["index.html", "zandrex.js", "zandrex.wasm", "ZANDREX.EXE", "ZANDREX.html"]) {
  if (!fs.existsSync(path.join(webDir, file))) {
    console.log(`web test FAILED: ${webDir}/${file} is missing (the page is built by make web)`);
    process.exit(1);
  }
}

// The reader's screens as the headless runner draws them, step by step.
const ref = path.join(work, "ref");
fs.mkdirSync(ref);
fs.copyFileSync(path.join(issueDir, "ZANDREX.EXE"), path.join(ref, "ZANDREX.EXE"));
const steps = `
shot ${ref}/start.png
key Space
shot ${ref}/title.png
key Space
shot ${ref}/contents.png
key Down
shot ${ref}/contents2.png
key Enter
shot ${ref}/article.png
key S
key Down
shot ${ref}/article2.png
mouse 60 300
shot ${ref}/article-mouse.png
key Esc
shot ${ref}/contents-back.png
click 30 460
shot ${ref}/farewell1.png
key Space
shot ${ref}/farewell2.png
key Space
text ${ref}/closing.txt
`;
execFileSync(play, ["-"], { cwd: ref, input: steps });
const saves = fs.readdirSync(ref).filter((name) => /^CIKK_\d+\.ZX1$/.test(name));
if (saves.length !== 1) throw new Error(`the runner saved ${saves.length} articles`);
const savedName = saves[0];
const reference = (name) => ReadIndexedPng(path.join(ref, `${name}.png`));
const Trimmed = (text) => text.replace(/\s+$/, "");

const server = await Serve(webDir);

// The browsers the walk runs in. `devtools`: the browser speaks the
// DevTools protocol (Chromium), which alone emulates touch and grants full
// screen to a headless page.
const browsers = [
  { name: "Chromium", launch: LaunchChromium, devtools: true },
  { name: "Firefox", launch: LaunchFirefox, devtools: false },
];
// Each step's canvas, by browser and step, for the comparison between them.
const canvases = new Map();

async function OpenPage(browser, url) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  return page;
}

const Settled = (page) => page.evaluate(() => window.zandrex.settled());

// The canvas shows `name` once the reader settled; a text screen may need
// the cursor's next blink, so a few more frames are looked at.
async function ExpectPicture(page, name) {
  await Settled(page);
  const png = reference(name);
  let differing = 0, box = "", canvas = null;
  for (let frame = 0; frame < 4; frame++) {
    canvas = await CanvasPixels(page);
    ({ count: differing, box } = Differences(canvas, png));
    if (differing === 0) break;
    await page.evaluate(() => Promise.race([window.zandrex.nextFrame(),
                                            new Promise((r) => setTimeout(r, 300))]));
  }
  Check(differing === 0, `${name}: ${differing === 0 ? "same pixels" : `${differing} pixels differ ${box}`}`);
  if (!canvases.has(browserName)) canvases.set(browserName, new Map());
  canvases.get(browserName).set(name, canvas);
}

// A screen pixel of the 640x480 picture as a point of the page.
async function PagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  // A quarter into the pixel: the same pixel whether the browser rounds or
  // truncates the point.
  return { x: box.left + (x + 0.25) * box.width / 640, y: box.top + (y + 0.25) * box.height / 480 };
}

async function WaitForFile(file, seconds = 10) {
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

// 1. The whole way through, served from 127.0.0.1 (gzipped); downloads
// land in `downloads`.
async function WalkServed(browser, kind, downloads) {
  const page = await OpenPage(browser, `${server.url}/index.html`);
  const transfer = await page.evaluate(() => performance.getEntriesByType("resource")
    .filter((e) => /zandrex\.(js|wasm)$/.test(e.name))
    .map((e) => ({ name: e.name.replace(/.*\//, ""), sent: e.encodedBodySize, size: e.decodedBodySize })));
  Check(transfer.length === 2 && transfer.every((e) => e.sent > 0 && e.sent < e.size * 0.5),
        `the script and the .wasm come gzipped: ${transfer.map((e) => `${e.name} ${e.sent} of ${e.size} bytes`).join(", ")}`);
  const size = await page.evaluate(() => {
    const c = document.getElementById("screen");
    return { w: c.clientWidth, h: c.clientHeight, rendering: getComputedStyle(c).imageRendering,
             cursor: getComputedStyle(c).cursor };
  });
  Check(size.w === 640 && size.h === 480 && size.rendering === "pixelated" && size.cursor === "none",
        `the picture is ${size.w}x${size.h}, ${size.rendering}, pointer ${size.cursor}`);
  await ExpectPicture(page, "start");
  const startIdle = await IdleCpu(browser, idleSeconds);
  Check(startIdle < idleLimit, `start screen idle CPU ${startIdle.toFixed(1)}% of one core`);
  await page.keyboard.press(" ");
  await ExpectPicture(page, "title");
  // Alt+Enter is the page's: full screen and back, and its Enter must not
  // dismiss the title.
  await page.keyboard.down("Alt");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Alt");
  // Headless Firefox refuses full screen to every page: its keys are still
  // the page's, not the reader's.
  const fullScreenTimeout = kind.devtools ? 5000 : 100;
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: fullScreenTimeout })
    .catch(() => {});
  const full = await page.evaluate(() => document.fullscreenElement?.id ?? null);
  await page.keyboard.down("Alt");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Alt");
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: fullScreenTimeout })
    .catch(() => {});
  if (kind.devtools) Check(full === "stage", `Alt+Enter puts the picture in full screen (${full})`);
  await ExpectPicture(page, "title");
  await page.keyboard.press(" ");
  await ExpectPicture(page, "contents");
  const idle = await IdleCpu(browser, idleSeconds);
  Check(idle < idleLimit, `contents idle CPU ${idle.toFixed(1)}% of one core`);
  await page.keyboard.press("ArrowDown");
  await ExpectPicture(page, "contents2");
  await page.keyboard.press("Enter");
  await ExpectPicture(page, "article");

  // The screenshot key writes the runner's shot as its PNG file.
  await page.keyboard.down("Control");
  await page.keyboard.press("F5");
  await page.keyboard.up("Control");
  const shotFile = path.join(downloads, "ZANDREX-0001.png");
  if (await WaitForFile(shotFile)) {
    const shot = ReadIndexedPng(shotFile), article = reference("article");
    Check(shot.width === 640 && Buffer.compare(Buffer.from(shot.indices), Buffer.from(article.indices)) === 0 &&
          Buffer.compare(shot.palette, article.palette) === 0,
          "Ctrl+F5 downloads ZANDREX-0001.png, the article's indices and palette");
  } else {
    Check(false, "Ctrl+F5 downloaded no ZANDREX-0001.png");
  }

  // S saves the article: one download of exactly the runner's saved bytes.
  await page.keyboard.press("KeyS");
  await Settled(page);
  const savedFile = path.join(downloads, savedName);
  if (await WaitForFile(savedFile)) {
    Check(Buffer.compare(fs.readFileSync(savedFile), fs.readFileSync(path.join(ref, savedName))) === 0,
          `the download ${savedName} holds the runner's saved bytes`);
  } else {
    Check(false, `S downloaded no ${savedName}`);
  }
  const listed = await page.evaluate(() => [...document.querySelectorAll("#saved a")].map((a) => a.download));
  Check(listed.length === 1 && listed[0] === savedName, `the page lists ${listed.join(", ")}`);

  await page.keyboard.press("ArrowDown");
  await ExpectPicture(page, "article2");
  const at = await PagePoint(page, 60, 300);
  await page.mouse.move(at.x, at.y);
  await ExpectPicture(page, "article-mouse");
  await page.keyboard.press("Escape");
  await ExpectPicture(page, "contents-back");
  const exit = await PagePoint(page, 30, 460);
  await page.mouse.move(exit.x, exit.y);
  await Settled(page);
  await page.mouse.click(exit.x, exit.y);
  await ExpectPicture(page, "farewell1");
  await page.keyboard.press(" ");
  await ExpectPicture(page, "farewell2");
  await page.keyboard.press(" ");
  await Settled(page);
  const closing = await page.evaluate(() => ({
    text: window.zandrex.closingText(), code: window.zandrex.exitCode(),
    shown: document.getElementById("closing").textContent,
    visible: !document.getElementById("ended").hidden,
  }));
  const expected = Trimmed(fs.readFileSync(path.join(ref, "closing.txt"), "utf8"));
  Check(closing.text !== null && Trimmed(closing.text) === expected && closing.shown === closing.text &&
        closing.visible && closing.code === 0, "the closing text is shown as the runner's, exit code 0");
  Check(fs.readdirSync(downloads).filter((n) => n.startsWith("CIKK")).length === 1,
        "one download per save");
  // Reading again starts at the start screen.
  await page.click("#again");
  await page.waitForFunction(() => window.zandrex.closingText() === null);
  await ExpectPicture(page, "start");
  await page.close();
}

// 2. The one file from file://, on a page large enough for twice the size
// and, where the browser emulates one (Chromium), with a touch screen: a tap
// on EXIT leaves as a click does.
async function WalkOneFile(browser, kind) {
  const single = await browser.newPage();
  await single.setViewport({ width: 1400, height: 1100, hasTouch: kind.devtools });
  await single.goto(`file://${path.join(webDir, "ZANDREX.html")}`);
  await single.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  await ExpectPicture(single, "start");
  const twice = await single.evaluate(() => {
    const c = document.getElementById("screen");
    return `${c.clientWidth}x${c.clientHeight}`;
  });
  Check(twice === "1280x960", `the one-file page at 2x: ${twice}`);
  await single.keyboard.press(" ");
  await ExpectPicture(single, "title");
  await single.keyboard.press(" ");
  await ExpectPicture(single, "contents");
  if (kind.devtools) {
    const tap = await PagePoint(single, 30, 460);
    await single.touchscreen.tap(tap.x, tap.y);
    await ExpectPicture(single, "farewell1");
  }
  await single.close();
}

// 3. A missing and a cut-short issue file: the program's own message.
async function WalkDamaged(browser) {
  const damaged = path.join(work, "damaged");
  for (const [name, bytes] of [["missing", null], ["short", 1000]]) {
    const dir = path.join(damaged, name);
    fs.mkdirSync(dir, { recursive: true });
    for (const file of ["index.html", "zandrex.js", "zandrex.wasm", "zandrex-page.js", "zandrex-page.css"]) {
      fs.copyFileSync(path.join(webDir, file), path.join(dir, file));
    }
    if (bytes !== null) {
      fs.writeFileSync(path.join(dir, "ZANDREX.EXE"),
                       fs.readFileSync(path.join(webDir, "ZANDREX.EXE")).subarray(0, bytes));
    }
  }
  const damagedServer = await Serve(damaged);
  try {
    for (const name of ["missing", "short"]) {
      const broken = await browser.newPage();
      await broken.goto(`${damagedServer.url}/${name}/index.html`);
      await broken.waitForFunction(() => window.zandrex && window.zandrex.closingText() !== null,
                                   { timeout: 10000 });
      const text = await broken.evaluate(() => window.zandrex.closingText());
      Check(text.includes("FATAL ERROR: ZANDREX.EXE NOT FOUND OR DAMAGED!"),
            `a ${name} issue file: the program's fatal message`);
      await broken.close();
    }
  } finally {
    damagedServer.stop();
  }
}

// 4. A browser without WebAssembly: a plain sentence.
async function WalkWithoutWasm(browser) {
  const old = await browser.newPage();
  await old.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await old.goto(`${server.url}/index.html`);
  const sentence = await old.evaluate(() => {
    const note = document.getElementById("no-wasm");
    return note.hidden ? "" : note.textContent;
  });
  Check(sentence.includes("WebAssembly"), "without WebAssembly the page says so");
  await old.close();
}

// The walk in one browser, each part in pages of its own; `kind` is the
// browser's entry in `browsers`.
async function Walk(browser, kind, downloads) {
  await WalkServed(browser, kind, downloads);
  await WalkOneFile(browser, kind);
  await WalkDamaged(browser, kind);
  await WalkWithoutWasm(browser, kind);
}

try {
  for (const kind of browsers) {
    browserName = kind.name;
    const downloads = path.join(work, `downloads-${kind.name}`);
    fs.mkdirSync(downloads);
    let browser = null;
    try {
      browser = await kind.launch(work, downloads);
      await Walk(browser, kind, downloads);
    } catch (error) {
      Check(false, error.stack || String(error));
    } finally {
      await browser?.close();
    }
  }
  // The browsers agree pixel for pixel on every step both walked.
  browserName = browsers.map((b) => b.name).join(" and ");
  const [first, second] = browsers.map((b) => canvases.get(b.name) ?? new Map());
  let compared = 0;
  for (const [step, canvas] of first) {
    const other = second.get(step);
    if (!other) continue;
    compared++;
    if (canvas.width !== other.width || canvas.height !== other.height ||
        Buffer.compare(canvas.rgba, other.rgba) !== 0) {
      Check(false, `${step}: the two browsers' canvases differ`);
    }
  }
  Check(compared >= 10, `the same canvas in both at each of ${compared} steps`);
} finally {
  server.stop();
}

if (failures > 0) {
  console.log(`web test: ${failures} failures; files kept in ${work}`);
  process.exit(1);
}
fs.rmSync(work, { recursive: true, force: true });
console.log("web test: passed");
