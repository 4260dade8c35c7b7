// The reader's page in headless Chromium and in headless Firefox ESR (over
// WebDriver BiDi): served from 127.0.0.1 (gzipped) and opened as the one
// file from file://, driven with real key presses, pointer moves and
// clicks, its canvas compared pixel for pixel with the headless runner's
// shots of the same steps and between the two browsers; the saved
// article's download, the screenshot's PNG, the closing text, the idle CPU,
// full screen, twice the size and a touch tap, a damaged issue; the
// picture's label and axe-core at every state, no request unanswered, the
// link to the HTML edition; a sentence a person sees for every failure to
// load or start (a file missing, refused or damaged, index.html from the
// disk, no WebAssembly); the loading line and the keys pressed while the
// reader loads; saving into a chosen folder. The walk is one function run in
// each browser; the parts that need what only the DevTools protocol offers
// (touch emulation, full screen in headless mode, a download folder per
// page, raw input events) or Chromium's folder API run in Chromium alone.
//
//   node web-test.mjs WEB_DIR ZANDREX_PLAY ISSUE_DIR

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import {
  IdleCpu, LaunchChromium, LaunchFirefox, MatchCanvas, OpenReaderPage,
  PagePoint, ReadIndexedPng, Serve, Settled, TempDirectory, WaitForFile,
} from "./WebPage.mjs";

const [webDir, play, issueDir] = process.argv.slice(2).map((p) => path.resolve(p));
const idleLimit = Number(process.env.ZX_IDLE_CPU_LIMIT || 20);
const idleSeconds = Number(process.env.ZX_IDLE_SECONDS || 3);
const work = TempDirectory("zandrex-web-");
const axeSource = fs.readFileSync(
  createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
let failures = 0;

// The browsers the walk runs in. `devtools`: it speaks the DevTools
// protocol (Chromium), which alone emulates touch, grants full screen to a
// headless page, sets a download folder per page and sends raw input.
const browsers = [
  { name: "Chromium", launch: LaunchChromium, devtools: true },
  { name: "Firefox", launch: LaunchFirefox, devtools: false },
];
// The browser walking and its entry in `browsers`; each part of the walk
// opens its pages in it.
let browser = null;
let kind = browsers[0];
// Each step's canvas, by browser and step, for the comparison between them.
const canvases = new Map();

function Check(ok, what) {
  if (!ok) failures++;
  console.log(`web test${ok ? "" : " FAILED"}: ${kind.name}: ${what}`);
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
// The phone's walk by touch: a tap puts the pointer 12 rows above the
// finger, where the program's hit test finds the button under the finger.
const phoneSteps = `
click 31 394
shot ${ref}/phone/phone-article.png
click 80 394
key Down
shot ${ref}/phone/phone-article2.png
click 31 448
shot ${ref}/phone/phone-contents-back.png
mouse 31 448
mouse 0 0
shot ${ref}/phone/phone-cancelled.png
click 31 448
shot ${ref}/phone/phone-farewell1.png
key Space
shot ${ref}/phone/phone-farewell2.png
key Space
`;
// A button held on EXIT: the cursor red, nothing done until the release.
const heldSteps = `
mouse 30 448
shot ${ref}/held/exit-hover.png
press left
shot ${ref}/held/exit-held.png
release
shot ${ref}/held/exit-released.png
`;
for (const [name, more] of [["phone", phoneSteps], ["held", heldSteps]]) {
  const dir = path.join(ref, name);
  fs.mkdirSync(dir);
  fs.copyFileSync(path.join(issueDir, "ZANDREX.EXE"), path.join(dir, "ZANDREX.EXE"));
  execFileSync(play, ["-"], { cwd: dir, input: `key Space\nkey Space\n${more}` });
}
const phoneSaves = fs.readdirSync(path.join(ref, "phone")).filter((n) => /^CIKK_\d+\.ZX1$/.test(n));
if (phoneSaves.length !== 1) throw new Error(`the phone walk saved ${phoneSaves.length} articles`);
const saves = fs.readdirSync(ref).filter((name) => /^CIKK_\d+\.ZX1$/.test(name));
if (saves.length !== 1) throw new Error(`the runner saved ${saves.length} articles`);
const savedName = saves[0];
const savedArticle = Number(/^CIKK_(\d+)\.ZX1$/.exec(savedName)[1]);
// What the picture's label says at each step of the walk.
const ScreenNames = {
  start: /^Start screen, press any key$/,
  title: /^Title picture, press any key$/,
  contents: /^Contents, page 1 of 3$/,
  article: new RegExp(`^Article ${savedArticle}, page 1 of \\d+$`),
  // The walk's article has one page: Down leaves it there.
  article2: new RegExp(`^Article ${savedArticle}, page 1 of 1$`),
  farewell1: /^Farewell picture 1 of 2: /,
  farewell2: /^Farewell picture 2 of 2: /,
};
const reference = (name) => ReadIndexedPng(path.join(ref, `${name}.png`));
const Trimmed = (text) => text.replace(/\s+$/, "");

const server = await Serve(webDir);

// A page of the reader opened in the browser walking; see OpenReaderPage.
const OpenPage = (url, downloads, onResponse) =>
  OpenReaderPage(browser, kind.devtools, url, downloads, onResponse);

// The canvas shows `name` once the reader settled.
async function ExpectPicture(page, name) {
  const { count: differing, box, canvas } = await MatchCanvas(page, reference(name));
  Check(differing === 0, `${name}: ${differing === 0 ? "same pixels" : `${differing} pixels differ ${box}`}`);
  if (!canvases.has(kind.name)) canvases.set(kind.name, new Map());
  canvases.get(kind.name).set(name, canvas);
}

// axe-core on the page as it stands: no violation of any rule.
async function AxeCheck(page, state) {
  if (!await page.evaluate(() => typeof window.axe === "object")) await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ["violations"] });
    return result.violations.map((v) =>
      `${v.id} (${v.impact}): ${v.help}; ${v.nodes.length}x, e.g. ${v.nodes[0].target}`);
  });
  for (const violation of found) console.log(`  ${state}: ${violation}`);
  Check(found.length === 0, `axe-core: ${found.length} violations on the ${state}`);
}

// The picture's label names what it shows, and axe-core is content with the page.
async function CheckState(page, state, name = ScreenNames[state]) {
  const label = await page.evaluate(() => ({
    canvas: document.getElementById("screen").getAttribute("aria-label"),
    role: document.getElementById("screen").getAttribute("role"),
    live: document.getElementById("screen-name").textContent,
  }));
  Check(label.role === "img" && name.test(label.canvas) && label.live === label.canvas,
        `the ${state}'s picture is labelled "${label.canvas}"`);
  await AxeCheck(page, state);
}

// The text of the element a person sees at the middle of `selector`'s box
// ("" when something else covers it or it has no size).
async function SeenText(page, selector) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector);
    const box = element.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return "";
    const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return top && element.contains(top) ? element.textContent.replace(/\s+/g, " ") : "";
  }, selector);
}

// Every way the page can fail to load or start, each with its sentence on
// the page where a person sees it: the request for a file answered as
// `respond` says, or the page opened as `url`.
async function CheckFailures() {
  const emptyModule = Buffer.from([0, 0x61, 0x73, 0x6D, 1, 0, 0, 0]);
  const cases = [
    { what: "zandrex.wasm missing", file: "zandrex.wasm", respond: { status: 404, body: "" },
      says: ["zandrex.wasm could not be loaded", "404", "ZANDREX.html"] },
    { what: "zandrex.wasm refused", file: "zandrex.wasm", abort: "connectionrefused",
      says: ["zandrex.wasm could not be loaded", "refused"] },
    { what: "zandrex.wasm damaged", file: "zandrex.wasm",
      respond: { status: 200, contentType: "application/wasm", body: Buffer.from("not a program") },
      says: ["could not start", "damaged", "make web"] },
    { what: "a zandrex.wasm of another build", file: "zandrex.wasm",
      respond: { status: 200, contentType: "application/wasm", body: emptyModule },
      says: ["could not start", "does not belong"] },
    { what: "zandrex.js missing", file: "zandrex.js", respond: { status: 404, body: "" },
      says: ["zandrex.js could not be loaded", "ZANDREX.html"] },
    // Firefox lets a page from the disk fetch the files beside it: there
    // the reader runs.
    { what: "index.html opened from the disk", url: `file://${path.join(webDir, "index.html")}`,
      says: ["opened from the disk", "ZANDREX.html", "make serve"], runsInFirefox: true },
    { what: "no WebAssembly", noWasm: true, selector: "#no-wasm", says: ["WebAssembly"] },
  ];
  for (const c of cases) {
    const page = await browser.newPage();
    if (c.noWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    if (c.file) {
      await page.setRequestInterception(true);
      page.on("request", (request) => {
        if (!request.url().endsWith(`/${c.file}`)) request.continue();
        else if (c.abort) request.abort(c.abort);
        else request.respond(c.respond);
      });
    }
    await page.goto(c.url ?? `${server.url}/index.html`);
    if (c.runsInFirefox && !kind.devtools) {
      const ran = await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0,
                                             { timeout: 10000 }).then(() => true, () => false);
      Check(ran, `${c.what}: the reader runs`);
      await page.close();
      continue;
    }
    const selector = c.selector ?? "#failure";
    await page.waitForFunction((s) => !document.querySelector(s).hidden, { timeout: 10000 }, selector)
      .catch(() => {});
    const seen = await SeenText(page, selector);
    const missing = c.says.filter((words) => !seen.includes(words));
    // The black picture is gone, not only marked hidden.
    const pictureWidth = await page.evaluate(() =>
      document.getElementById("screen").getBoundingClientRect().width);
    Check(missing.length === 0 && pictureWidth === 0, `${c.what}: a person reads "${seen.trim()}"` +
          (missing.length ? ` (lacks ${missing.join(", ")})` : "") +
          (pictureWidth ? `, beside a picture ${pictureWidth} px wide` : ""));
    await AxeCheck(page, `page with ${c.what}`);
    await page.close();
  }
}

// While zandrex.wasm is held back: the loading line counts the issue's
// bytes, and two keys pressed then are kept; once it comes the line goes,
// counted the reader's bytes too, and the keys take the reader to the
// contents.
async function CheckEarlyKeys() {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.progressLines = [];
    document.addEventListener("DOMContentLoaded", () => {
      const line = document.getElementById("progress");
      new MutationObserver(() => window.progressLines.push(line.textContent))
        .observe(line, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.setRequestInterception(true);
  const held = [];
  page.on("request", (request) => {
    if (request.url().endsWith("/zandrex.wasm")) held.push(request);
    else request.continue();
  });
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => /the issue [1-9]\d* of [1-9]\d* KB/.test(
    document.getElementById("progress").textContent), { timeout: 10000 }).catch(() => {});
  const waiting = await SeenText(page, "#progress");
  // Served gzipped, the issue's size is not known before it has come.
  Check(/^Loading: the reader 0 KB, the issue (\d+)( of \1)? KB received$/.test(waiting),
        `while the reader loads a person reads "${waiting}"`);
  await page.keyboard.press(" ");
  await page.keyboard.press(" ");
  for (const request of held) await request.continue();
  page.on("request", () => {});
  await page.waitForFunction(() => window.zandrex.frames() > 0);
  await ExpectPicture(page, "contents");
  const lines = await page.evaluate(() => ({
    seen: window.progressLines, hidden: document.getElementById("progress").hidden }));
  Check(lines.hidden && lines.seen.some((line) => /the reader [1-9]\d* (of \d+ )?KB/.test(line)),
        `the loading line counted the reader's bytes and went (last "${lines.seen.at(-1)}")`);
  await page.close();
}

// A save whose rename into place fails puts the earlier save back under its
// name: the page must not offer that as a new save. The page's file system
// is made to refuse the second save's rename, as a full or failing disk
// would, before the page hooks it.
async function CheckPutBackSave() {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    let made;
    Object.defineProperty(window, "createZandrex", {
      configurable: true,
      get() { return made; },
      set(make) {
        made = (options) => make({ ...options, preRun: [(module) => {
          const rename = module.FS.rename;
          let intoPlace = 0;
          module.FS.rename = function (oldPath) {
            if (/\.\$\$\$$/.test(oldPath) && ++intoPlace === 2) throw new module.FS.ErrnoError(13);
            return rename.apply(this, arguments);
          };
        }, ...options.preRun] });
      },
    });
  });
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  for (const key of [" ", " ", "ArrowDown", "Enter", "KeyS"]) await page.keyboard.press(key);
  await Settled(page);
  const first = await page.evaluate(() => window.zandrex.savedCount());
  await page.keyboard.press("KeyS");
  await Settled(page);
  const after = await page.evaluate(() => ({ count: window.zandrex.savedCount(),
                                              links: document.querySelectorAll("#saved a").length }));
  Check(first === 1 && after.count === 1 && after.links === 1,
        `a save put back is not offered as a new one (saves ${first}, then ${after.count}, ${after.links} link)`);
  await page.close();
}

// With a folder to save into (the File System Access API, faked: headless
// Chromium shows no picker): each save is written there under its name,
// replacing the earlier one, closed, and nothing is downloaded.
async function CheckSaveFolder(downloads) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.folderWrites = [];
    window.showDirectoryPicker = async () => ({
      name: "saves",
      async getFileHandle(name, options) {
        return {
          async createWritable() {
            const bytes = [];
            return {
              async write(data) { bytes.push(...new Uint8Array(data)); },
              async close() {
                window.folderWrites.push({ name, create: options?.create === true,
                                           bytes: btoa(String.fromCharCode(...bytes)) });
              },
            };
          },
        };
      },
    });
  });
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  for (const key of [" ", " ", "ArrowDown", "Enter"]) await page.keyboard.press(key);
  await ExpectPicture(page, "article");
  await page.click("#save-folder");
  await page.waitForFunction(() => document.getElementById("save-folder").textContent === "Saving into saves",
                             { timeout: 5000 }).catch(() => {});
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("KeyS");
  await Settled(page);
  await page.keyboard.press("KeyS");
  await Settled(page);
  await page.waitForFunction(() => window.folderWrites.length >= 2, { timeout: 5000 }).catch(() => {});
  const writes = await page.evaluate(() => window.folderWrites);
  const runner = fs.readFileSync(path.join(ref, savedName)).toString("base64");
  Check(writes.length === 2 && writes.every((w) => w.name === savedName && w.create && w.bytes === runner),
        `two saves into the chosen folder: ${writes.map((w) => w.name).join(", ")}, each the runner's bytes`);
  const listed = await page.evaluate(() => [...document.querySelectorAll("#saved a")].map((a) => a.download));
  Check(fs.readdirSync(downloads).length === 0 && listed.length === 1 && listed[0] === savedName,
        `no download beside the folder, the page lists ${listed.join(", ")}`);
  await page.close();
}

// What receives a key: true when the reader's handler prevented its default.
async function KeyTaken(page, key, modifiers = []) {
  await page.evaluate(() => {
    window.lastKeyPrevented = null;
    if (!window.keyWatch) {
      window.keyWatch = true;
      window.addEventListener("keydown", (e) => {
        if (e.code !== "ControlLeft" && e.code !== "ShiftLeft") window.lastKeyPrevented = e.defaultPrevented;
      });
    }
  });
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of modifiers.slice().reverse()) await page.keyboard.up(m);
  await Settled(page);
  return page.evaluate(() => window.lastKeyPrevented);
}

const ActiveId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

// A phone, 390x844 at three device pixels a CSS pixel, with touch: the
// picture as wide as the screen, the on-screen keys below it, and the whole
// way from the start screen to an article, a save, and out, by touch alone.
async function PhoneWalk() {
  const downloads = path.join(work, "phone-downloads");
  fs.mkdirSync(downloads);
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                       userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" });
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  // Headless Chromium changes the ratio without telling the page's media
  // queries; the test keeps them to tell them itself, as a browser does.
  await page.evaluateOnNewDocument(() => {
    const match = window.matchMedia.bind(window);
    window.ratioQueries = [];
    window.matchMedia = (query) => {
      const list = match(query);
      if (query.startsWith("(resolution")) window.ratioQueries.push(list);
      return list;
    };
  });
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => window.zandrex && window.zandrex.frames() > 0);
  await ExpectPicture(page, "start");
  const layout = await page.evaluate(() => {
    const c = document.getElementById("screen").getBoundingClientRect();
    const bar = document.getElementById("keys");
    const k = bar.getBoundingClientRect();
    return { left: c.left, width: c.width, height: c.height, bottom: c.bottom, keysTop: k.top,
             keysBottom: k.bottom, keysShown: !bar.hidden && k.height > 0,
             keys: [...bar.querySelectorAll("button")].map((b) => b.textContent).join(" "),
             smooth: document.getElementById("screen").classList.contains("smooth"),
             rendering: getComputedStyle(document.getElementById("screen")).imageRendering };
  });
  Check(layout.left === 0 && layout.width === 390 && Math.abs(layout.height - 292.5) < 0.5 &&
        !layout.smooth && layout.rendering === "pixelated",
        `at 390x844 the picture is ${layout.width}x${layout.height} CSS px (1.83x), ${layout.rendering}`);
  Check(layout.keysShown && layout.keysTop >= layout.bottom - 1 && layout.keysBottom <= 844 &&
        layout.keys === "Esc Enter \u2191 \u2193 Home End S",
        `the on-screen keys (${layout.keys}) below the picture, at ${layout.keysTop}`);
  const Tap = async (x, y) => {
    const at = await PagePoint(page, x, y);
    await page.touchscreen.tap(at.x, at.y);
  };
  const Key = async (code) => page.tap(`#keys button[data-code="${code}"]`);
  // A tap on the start screen and on the title is a key.
  await Tap(320, 200);
  await ExpectPicture(page, "title");
  await Tap(320, 200);
  await ExpectPicture(page, "contents");
  // A tap right of the panel does nothing.
  await Tap(400, 200);
  await ExpectPicture(page, "contents");
  // ENTER!, SAVE under the finger.
  await Tap(31, 406);
  await ExpectPicture(page, "phone/phone-article");
  // The README's picture of the phone: the page down to the on-screen keys.
  if (process.env.ZX_PHONE_SHOT) {
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: process.env.ZX_PHONE_SHOT,
                            clip: { x: 0, y: 0, width: 390, height: Math.ceil(layout.keysBottom) } });
  }
  await Tap(80, 406);
  await Settled(page);
  const saveName = phoneSaves[0];
  const saved = path.join(downloads, saveName);
  Check(await WaitForFile(saved) &&
        Buffer.compare(fs.readFileSync(saved), fs.readFileSync(path.join(ref, "phone", saveName))) === 0,
        `a tap on SAVE downloads ${saveName}, the runner's bytes`);
  await Key("ArrowDown");
  await ExpectPicture(page, "phone/phone-article2");
  await Tap(31, 460);
  await ExpectPicture(page, "phone/phone-contents-back");
  // A cancelled touch on EXIT: the pointer leaves the buttons, nothing acts.
  const exit = await PagePoint(page, 31, 460);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: exit.x, y: exit.y }] });
  await Settled(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
  await ExpectPicture(page, "phone/phone-cancelled");
  await Tap(31, 460);
  await ExpectPicture(page, "phone/phone-farewell1");
  await Tap(320, 200);
  await ExpectPicture(page, "phone/phone-farewell2");
  await Tap(320, 200);
  await page.waitForFunction(() => window.zandrex.closingText() !== null);
  Check(await ActiveId(page) === "again", "at the end the focus is on Read again");
  await page.tap("#again");
  await page.waitForFunction(() => window.zandrex.closingText() === null);
  await ExpectPicture(page, "start");
  // A pixel-ratio change without a resize lays the picture out anew.
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                       userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" });
  await page.evaluate(() => window.ratioQueries[window.ratioQueries.length - 1]
    .dispatchEvent(new Event("change")));
  const lowRatio = await page.evaluate(() => ({
    smooth: document.getElementById("screen").classList.contains("smooth"),
    width: document.getElementById("screen").getBoundingClientRect().width }));
  Check(lowRatio.smooth && lowRatio.width === 390,
        `at one device pixel a CSS pixel (0.61x) the picture is ${lowRatio.width} wide${lowRatio.smooth ? ", smoothed" : ", not smoothed"}`);
  await page.close();
}

// The page's controls by keyboard: Tab is never the reader's, keys go to
// the reader only while it has the focus, the browser's shortcuts stay
// the browser's, a button held through a blur waits for its release, and
// "Read again" starts on a cleared picture.
async function KeyboardAndFocus() {
  const downloads = path.join(work, "focus-downloads");
  fs.mkdirSync(downloads);
  const page = await OpenPage(`${server.url}/index.html`, downloads);
  await ExpectPicture(page, "start");
  Check(await ActiveId(page) === "stage", "the reader's area has the focus at the start");
  const ring = await page.evaluate(() => document.getElementById("stage").tabIndex);
  // The bar's controls, then the reader: "Save into a folder" only where
  // the browser can write into a folder.
  const expected = ["full-screen", "screenshot"];
  if (await page.evaluate(() => !document.getElementById("save-folder").hidden)) expected.push("save-folder");
  expected.push("edition", "stage");
  await page.focus("#full-screen");
  const order = [await ActiveId(page)];
  for (let i = 1; i < expected.length; i++) {
    await page.keyboard.press("Tab");
    order.push(await ActiveId(page));
  }
  Check(ring === 0 && order.join(" ") === expected.join(" "), `Tab goes through ${order.join(", ")}`);
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  Check(await ActiveId(page) === expected.at(-2), `Shift+Tab goes back to ${expected.at(-2)}`);
  await page.focus("#screenshot");
  // Space on the focused button is the button's: a screenshot, the start
  // screen stays.
  await page.keyboard.press(" ");
  const shot = path.join(downloads, "ZANDREX-0001.png");
  Check(await WaitForFile(shot), "Space on the Screenshot button takes a screenshot");
  await ExpectPicture(page, "start");
  const size = fs.existsSync(shot) ? fs.statSync(shot).size : 0;
  Check(size > 0 && size < 30000, `the start screen's screenshot is a compressed PNG of ${size} bytes`);
  await page.focus("#stage");
  Check(await KeyTaken(page, "Tab") === false, "Tab is not the reader's");
  await page.focus("#stage");
  Check(await KeyTaken(page, "KeyQ") === true, "any key leaves the start screen");
  await ExpectPicture(page, "title");
  Check(await KeyTaken(page, "KeyQ", ["Control"]) === false, "Ctrl+Q is not a key on the title");
  await ExpectPicture(page, "title");
  await page.keyboard.press(" ");
  await ExpectPicture(page, "contents");
  Check(await KeyTaken(page, "KeyQ") === false, "Q, unused in the contents, keeps its browser meaning");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await ExpectPicture(page, "article");
  Check(await KeyTaken(page, "KeyS", ["Control"]) === false, "Ctrl+S is the browser's");
  await Settled(page);
  Check(await page.evaluate(() => window.zandrex.savedCount()) === 0, "Ctrl+S saves no article");
  Check(await KeyTaken(page, "KeyS") === true, "S is the reader's");
  await page.waitForFunction(() => window.zandrex.savedCount() === 1);
  const firstUrl = await page.evaluate(() => document.querySelector("#saved a").href);
  await page.keyboard.press("KeyS");
  await page.waitForFunction(() => window.zandrex.savedCount() === 2);
  const revoked = await page.evaluate((url) => fetch(url).then(() => false, () => true), firstUrl);
  Check(revoked, "a save replaced in the list gives its blob URL back");
  await page.close();

  // A blur with EXIT held: the cursor stays red, the program waits; the
  // release the page never saw shows at the next move, and EXIT acts.
  const held = await OpenPage(`${server.url}/index.html`);
  await held.keyboard.press(" ");
  await held.keyboard.press(" ");
  await ExpectPicture(held, "contents");
  const at = await PagePoint(held, 30, 448);
  await held.mouse.move(at.x, at.y);
  await ExpectPicture(held, "held/exit-hover");
  const input = await held.createCDPSession();
  await input.send("Input.dispatchMouseEvent",
                   { type: "mousePressed", x: at.x, y: at.y, button: "left", buttons: 1, clickCount: 1 });
  await ExpectPicture(held, "held/exit-held");
  await held.evaluate(() => window.dispatchEvent(new Event("blur")));
  await ExpectPicture(held, "held/exit-held");
  Check(await held.evaluate(() => window.zandrex.closingText()) === null, "the blur clicked nothing");
  await input.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: at.x, y: at.y, buttons: 0 });
  await ExpectPicture(held, "farewell1");
  await held.keyboard.press(" ");
  await held.keyboard.press(" ");
  await held.waitForFunction(() => window.zandrex.closingText() !== null);
  Check(await ActiveId(held) === "again", "the focus is on Read again");
  const cleared = await held.evaluate(() => {
    document.getElementById("again").click();
    const c = document.getElementById("screen");
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    return data.every((v, i) => (i % 4 === 3) || v === 0);
  });
  Check(cleared, "Read again starts on a cleared picture");
  await ExpectPicture(held, "start");
  await held.close();
}

// 1. The whole way through, served from 127.0.0.1 (gzipped); downloads land
// in `downloads`.
async function WalkServed(downloads) {
  const failedRequests = [];
  const page = await OpenPage(`${server.url}/index.html`, downloads, (response) => {
    if (response.status() >= 400) failedRequests.push(`${response.url()} ${response.status()}`);
  });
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
  await CheckState(page, "start");
  Check(failedRequests.length === 0, `every request answered (${failedRequests.join(", ") || "no icon missing"})`);
  const edition = await page.evaluate(async () => {
    const link = document.getElementById("edition");
    const response = await fetch(link.href);
    return { status: response.status, title: /<title>([^<]*)/.exec(await response.text())?.[1] };
  });
  Check(edition.status === 200 && edition.title, `the HTML edition's link opens "${edition.title}"`);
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
  await CheckState(page, "title");
  await page.keyboard.press(" ");
  await ExpectPicture(page, "contents");
  await CheckState(page, "contents");
  const idle = await IdleCpu(browser, idleSeconds);
  Check(idle < idleLimit, `contents idle CPU ${idle.toFixed(1)}% of one core`);
  await page.keyboard.press("ArrowDown");
  await ExpectPicture(page, "contents2");
  await page.keyboard.press("Enter");
  await ExpectPicture(page, "article");
  await CheckState(page, "article");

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
  await CheckState(page, "article2");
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
  await CheckState(page, "farewell1");
  await page.keyboard.press(" ");
  await ExpectPicture(page, "farewell2");
  await CheckState(page, "farewell2");
  await page.keyboard.press(" ");
  await Settled(page);
  Check((await SeenText(page, "#closing")).includes("Just joking"), "a person sees the closing text");
  await AxeCheck(page, "closing text");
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
async function WalkOneFile() {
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
async function WalkDamaged() {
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
      Check(text.includes("FATAL ERROR: ZANDREX.EXE NOT FOUND OR DAMAGED!") &&
            (await SeenText(broken, "#closing")).includes("FATAL ERROR"),
            `a ${name} issue file: the program's fatal message, seen`);
      await AxeCheck(broken, `page with a ${name} issue file`);
      await broken.close();
    }
  } finally {
    damagedServer.stop();
  }
}

// The walk in one browser, the parts each in pages of their own. A part
// walked in Chromium alone says why.
async function Walk(launched, browserKind, downloads) {
  browser = launched;
  kind = browserKind;
  await WalkServed(downloads);
  await WalkOneFile();
  await WalkDamaged();
  // 4. Every failure to load or start: a sentence a person sees.
  await CheckFailures();
  // 5. A slow start, and saving into a folder.
  await CheckEarlyKeys();
  await CheckPutBackSave();
  if (kind.devtools) {
    // Touch emulation and raw touch and mouse events are the DevTools
    // protocol's; the folder API is Chromium's.
    await PhoneWalk();
    await KeyboardAndFocus();
    const folderDownloads = path.join(work, "folder-downloads");
    fs.mkdirSync(folderDownloads);
    await CheckSaveFolder(folderDownloads);
  }
}

try {
  for (const entry of browsers) {
    kind = entry;
    const downloads = path.join(work, `downloads-${entry.name}`);
    fs.mkdirSync(downloads);
    let launched = null;
    try {
      launched = await entry.launch(work, downloads);
      await Walk(launched, entry, downloads);
    } catch (error) {
      Check(false, error.stack || String(error));
    } finally {
      await launched?.close();
    }
  }
  // The browsers agree pixel for pixel on every step both walked.
  kind = { name: browsers.map((b) => b.name).join(" and ") };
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
