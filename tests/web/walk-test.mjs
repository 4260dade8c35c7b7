// Another issue's page walked in headless Chromium on a walk written in the
// DOSBox test's steps (tests/dos/dosbox-test.sh): served from 127.0.0.1,
// driven with real key presses and pointer moves, its canvas compared pixel
// for pixel at every shot with the headless runner's shots of the same walk
// in SHOTS_DIR (NAME.png), each save's download with the runner's save
// there, and the closing text with the runner's NAME.txt.
//
//   node walk-test.mjs WEB_DIR ISSUE_FILE STEPS SHOTS_DIR

import fs from "node:fs";
import path from "node:path";
import {
  LaunchChromium, MatchCanvas, OpenReaderPage, PagePoint, ReadIndexedPng, Serve, Settled,
  TempDirectory, WaitForFile,
} from "./WebPage.mjs";

const [webDir, issueFile, stepsFile, shots] = process.argv.slice(2);
const work = TempDirectory("zandrex-walk-");
const downloads = path.join(work, "downloads");
fs.mkdirSync(downloads);
let failures = 0;

function Check(ok, what) {
  if (!ok) failures++;
  console.log(`web walk${ok ? "" : " FAILED"}: ${what}`);
}

for (const file of ["index.html", "zandrex.js", "zandrex.wasm", issueFile]) {
  if (!fs.existsSync(path.join(webDir, file))) {
    console.log(`web walk FAILED: ${webDir}/${file} is missing`);
    process.exit(1);
  }
}

// The steps' key names as the browser's keys.
const Keys = { Space: " ", Enter: "Enter", Esc: "Escape", Up: "ArrowUp", Down: "ArrowDown",
               Left: "ArrowLeft", Right: "ArrowRight", S: "KeyS" };
const Trimmed = (text) => text.replace(/\s+$/, "");
const steps = fs.readFileSync(stepsFile, "utf8").split("\n")
  .map((line) => line.trim().split(/\s+/)).filter(([verb]) => verb && !verb.startsWith("#"));

async function Shot(page, name) {
  const { count, box } = await MatchCanvas(page, ReadIndexedPng(path.join(shots, `${name}.png`)));
  Check(count === 0, `${name}: ${count === 0 ? "same pixels" : `${count} pixels differ ${box}`}`);
}

async function Step(page, [verb, a, b]) {
  switch (verb) {
    case "key":
      if (!(a in Keys)) throw new Error(`no browser key for ${a}`);
      await page.keyboard.press(Keys[a]);
      return;
    case "shot":
      return Shot(page, a);
    case "grab":
    case "mouse": {
      const at = await PagePoint(page, Number(a ?? 0), Number(b ?? 0));
      await page.mouse.move(at.x, at.y);
      return;
    }
    case "press":
      return page.mouse.down();
    case "release":
      return page.mouse.up();
    case "saved":
      await Settled(page);
      for (const name of fs.readdirSync(shots).filter((n) => /^CIKK_\d+\.ZX1$/.test(n))) {
        const file = path.join(downloads, name);
        Check(await WaitForFile(file) &&
              Buffer.compare(fs.readFileSync(file), fs.readFileSync(path.join(shots, name))) === 0,
              `the download ${name} holds the runner's saved bytes`);
      }
      return;
    case "end": {
      await page.waitForFunction(() => window.zandrex.closingText() !== null, { timeout: 10000 })
        .catch(() => {});
      const closing = await page.evaluate(() => ({
        text: window.zandrex.closingText(), code: window.zandrex.exitCode() }));
      const expected = Trimmed(fs.readFileSync(path.join(shots, `${a}.txt`), "utf8"));
      Check(closing.text !== null && Trimmed(closing.text) === expected && closing.code === 0,
            "the closing text is the runner's, exit code 0");
      return;
    }
    default:
      throw new Error(`no browser step ${verb}`);
  }
}

const server = await Serve(webDir);
let browser = null;
try {
  browser = await LaunchChromium(work, downloads);
  const page = await OpenReaderPage(browser, true, `${server.url}/index.html`, downloads);
  for (const step of steps) await Step(page, step);
  const saves = fs.readdirSync(downloads).filter((n) => n.startsWith("CIKK"));
  Check(saves.length === fs.readdirSync(shots).filter((n) => n.startsWith("CIKK")).length,
        `one download per save (${saves.join(", ")})`);
} catch (error) {
  Check(false, error.stack || String(error));
} finally {
  await browser?.close();
  server.stop();
}

if (failures > 0) {
  console.log(`web walk: ${failures} failures; files kept in ${work}`);
  process.exit(1);
}
fs.rmSync(work, { recursive: true, force: true });
console.log(`web walk of ${issueFile}: passed`);
