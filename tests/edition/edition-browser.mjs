// The HTML edition in headless Chromium: axe-core finds no accessibility
// violation on any of its pages, on a desktop's width and on a phone's; at
// the phone's width no page is wider than the window (the paragraphs wrap,
// only tables and listings scroll, inside themselves); the button switches
// to the reader's own colours and back and the choice holds on the next
// page; without script the readable colours apply and the button is hidden.
//
//   node edition-browser.mjs ZXEDITION ISSUE_EXE

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { LaunchChromium, Serve, TempDirectory } from "../web/WebPage.mjs";

const [zxedition, issue] = process.argv.slice(2).map((p) => path.resolve(p));
const require = createRequire(new URL("../web/package.json", import.meta.url));
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const widths = [1280, 390];
const work = TempDirectory("zandrex-edition-");
let failures = 0;

function Check(ok, what) {
  if (!ok) {
    failures++;
    console.log(`edition test FAILED: ${what}`);
  } else {
    console.log(`edition test: ${what}`);
  }
}

const edition = path.join(work, "html");
execFileSync(zxedition, ["--html", issue, edition], { stdio: "inherit" });
const pages = fs.readdirSync(edition).filter((name) => name.endsWith(".html")).sort();
const readableBody = ColourOf(path.join(edition, "olvashato.css"), "body");
const originalBody = ColourOf(path.join(edition, "eredeti.css"), "body");

// The first colour a sheet gives a selector, as the browser reports it.
function ColourOf(sheet, selector) {
  const css = fs.readFileSync(sheet, "utf8");
  const rule = css.split("\n").find((line) => line.startsWith(`${selector} `));
  const hex = /color: #([0-9a-f]{6})/.exec(rule)[1];
  const [r, g, b] = [0, 2, 4].map((at) => parseInt(hex.slice(at, at + 2), 16));
  return `rgb(${r}, ${g}, ${b})`;
}

const browser = await LaunchChromium(work);
const server = await Serve(edition);
try {
  const tab = await browser.newPage();
  tab.on("pageerror", (error) => Check(false, `script error: ${error.message}`));
  for (const width of widths) {
    await tab.setViewport({ width, height: 900 });
    let violations = 0, wide = [];
    for (const name of pages) {
      await tab.goto(`${server.url}/${name}`, { waitUntil: "load" });
      await tab.evaluate(axeSource);
      const found = await tab.evaluate(async () => {
        const result = await window.axe.run(document, { resultTypes: ["violations"] });
        return result.violations.map((v) =>
          `${v.id} (${v.impact}): ${v.help}; ${v.nodes.length}x, e.g. ${v.nodes[0].target}`);
      });
      for (const violation of found) console.log(`  ${name} at ${width} px: ${violation}`);
      violations += found.length;
      const scrollWidth = await tab.evaluate(() => document.documentElement.scrollWidth);
      if (scrollWidth > width) wide.push(`${name} (${scrollWidth} px)`);
    }
    Check(violations === 0, `axe-core: ${violations} violations on ${pages.length} pages at ${width} px`);
    Check(wide.length === 0, `no page wider than ${width} px${wide.length ? ": " + wide.join(", ") : ""}`);
  }

  // The switch in a browser that has not seen the edition before: the
  // alternate sheet fetched, not yet applied, when the button is pressed.
  const fresh = await browser.createBrowserContext();
  const page = await fresh.newPage();
  await page.setCacheEnabled(false);
  page.on("pageerror", (error) => Check(false, `script error: ${error.message}`));
  const body = () => page.evaluate(() => getComputedStyle(document.body).color);
  const pressed = () => page.$eval("#szinvalto", (b) => b.getAttribute("aria-pressed"));
  await page.goto(`${server.url}/cikk-01.html`);
  Check(await body() === readableBody, `the readable colours by default (${await body()})`);
  // The alternate sheet is fetched when it is first chosen.
  const showing = (colour) => page.waitForFunction(
    (want) => getComputedStyle(document.body).color === want, { timeout: 2000 }, colour)
    .catch(() => {});
  await page.click("#szinvalto");
  await showing(originalBody);
  Check(await body() === originalBody && await pressed() === "true",
        `the button switches to the reader's own colours (${await body()})`);
  await page.goto(`${server.url}/cikk-02.html`);
  Check(await body() === originalBody, "the choice holds on the next page");
  await page.click("#szinvalto");
  await showing(readableBody);
  Check(await body() === readableBody && await pressed() === "false",
        "and the button switches back");

  // The check itself: in the reader's own colours axe-core finds the text
  // that is too dim.
  await page.click("#szinvalto");
  await showing(originalBody);
  await page.evaluate(axeSource);
  const dim = await page.evaluate(async () => (await window.axe.run(document, {
    runOnly: ["color-contrast"], resultTypes: ["violations"] })).violations.length);
  Check(dim > 0, "in the reader's own colours axe-core finds too little contrast");

  const plain = await browser.newPage();
  await plain.setJavaScriptEnabled(false);
  await plain.goto(`${server.url}/cikk-01.html`);
  const [colour, hidden] = await plain.evaluate(() => [
    getComputedStyle(document.body).color, document.getElementById("szinvalto").hidden]);
  Check(colour === readableBody && hidden, "without script: the readable colours, no button");
} catch (error) {
  failures++;
  console.log(`edition test FAILED: ${error.stack || error}`);
} finally {
  server.stop();
  await browser.close();
}

if (failures > 0) {
  console.log(`edition test: ${failures} failures; files kept in ${work}`);
  process.exit(1);
}
fs.rmSync(work, { recursive: true, force: true });
console.log("edition test: passed");
