// The settings page in Debian's Firefox ESR, headless, driven by
// puppeteer-core over WebDriver BiDi: the core runs there too, its preview
// matches `zanfo --filter` in every case the Chromium test has, and no
// request leaves the page.
//
// Usage: node firefox_test.mjs --page zanfo-settings.html --zanfo ZANFO
//                              [--browser /usr/bin/firefox-esr]
import assert from "node:assert/strict";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";

import { FLAGS, Zanfo, assertQuiet, previewMatchesFilter, runThenExit } from "./cases.mjs";

let puppeteer;
try {
  ({ default: puppeteer } = await import("puppeteer-core"));
} catch {
  console.error("puppeteer-core is missing: run `npm ci` in tests/web first.");
  process.exit(1);
}

const { values: options } = parseArgs({
  options: {
    page: { type: "string" },
    zanfo: { type: "string" },
    browser: { type: "string", default: "/usr/bin/firefox-esr" },
  },
});
assert.ok(options.page && options.zanfo, "usage: --page PAGE --zanfo ZANFO");
const zanfo = new Zanfo(options.zanfo);

// Sets the form and the text as the user's typing would, an input event
// each, and gives the preview.
async function preview(page, { mark, width, flags = {} }, text) {
  return page.evaluate((values, flagNames) => {
    const set = (element, property, value) => {
      element[property] = value;
      element.dispatchEvent(new Event("input", { bubbles: true }));
    };
    set(document.querySelector('input[name="引用符"]'), "value", values.mark);
    set(document.querySelector('input[name="１行桁数"]'), "value", String(values.width));
    for (const flag of flagNames) set(document.querySelector(`input[name="${flag}"]`), "checked", Boolean(values.flags[flag]));
    set(document.querySelector("#source"), "value", values.text);
    return document.querySelector("#result").textContent;
  }, { mark, width, flags, text }, FLAGS);
}

const requests = [];
const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: options.browser,
  headless: true,
  userDataDir: join(zanfo.scratch, "profile"),
});
await runThenExit(async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("request", (request) => requests.push(request.url()));
  const pageUrl = pathToFileURL(resolve(options.page)).href;
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready=true]", { timeout: 30000 });

  const cases = await previewMatchesFilter((settings, text) => preview(page, settings, text), zanfo);
  console.log(`ok: the preview in Firefox matches zanfo --filter in ${cases} cases`);
  assertQuiet(errors, requests, pageUrl);
}, () => browser.close(), zanfo);
