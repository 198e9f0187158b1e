// The settings page in a real browser, Debian's Chromium driven headless by
// playwright-core: its preview against `zanfo --filter` with the same
// settings, the files it saves read back by zanfo, a Shift-JIS file opened,
// and not one request leaving the page.
//
// Usage: node settings_page_test.mjs --page zanfo-settings.html --zanfo ZANFO
//                                    [--browser /usr/bin/chromium] [--screenshot PNG]
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";

import { FLAGS, TEXTS, Zanfo, assertQuiet, previewMatchesFilter, runThenExit, settingsFile } from "./cases.mjs";

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  console.error("playwright-core is missing: run `npm ci` in tests/web first.");
  process.exit(1);
}

const { values: options } = parseArgs({
  options: {
    page: { type: "string" },
    zanfo: { type: "string" },
    browser: { type: "string", default: "/usr/bin/chromium" },
    screenshot: { type: "string" },
  },
});
assert.ok(options.page && options.zanfo, "usage: --page PAGE --zanfo ZANFO");
const zanfo = new Zanfo(options.zanfo);

async function setSettings(page, { mark, width, flags = {} }) {
  await page.locator('input[name="引用符"]').fill(mark);
  await page.locator('input[name="１行桁数"]').fill(String(width));
  for (const flag of FLAGS) await page.locator(`input[type="checkbox"][name="${flag}"]`).setChecked(Boolean(flags[flag]));
}

async function preview(page, settings, text) {
  await setSettings(page, settings);
  await page.locator("#source").fill(text);
  return page.locator("#result").textContent();
}

async function save(page, button) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.locator(button).click()]);
  assert.equal(download.suggestedFilename(), "Zanfo.ini");
  return readFileSync(await download.path());
}

function fromShiftJis(bytes) {
  const run = spawnSync("iconv", ["-f", "CP932", "-t", "UTF-8"], { input: bytes });
  assert.equal(run.status, 0, "the Windows file is not Shift-JIS");
  return run.stdout.toString("utf8");
}

// Each saved file says the settings it was saved with, and zanfo, reading
// it, quotes as the page showed.
async function savedFilesReadBack(page) {
  const settings = { mark: "≫ ", width: 30, flags: { 半角カナ変換フラグ: true, 禁則処理フラグ: true, 段落整形フラグ: true } };
  const text = TEXTS.mail + TEXTS.quoted;
  const shown = await preview(page, settings, text);
  const expectedLines = settingsFile(settings).trimEnd().split("\n");

  const windows = await save(page, "#save-windows");
  assert.match(await page.locator("#saved").textContent(), /Zanfo\.exe/);
  const windowsText = fromShiftJis(windows);
  assert.ok(windowsText.endsWith("\r\n") && !/[^\r]\n/.test(windowsText), "the Windows file has CR LF line ends");
  const linux = await save(page, "#save-linux");
  assert.match(await page.locator("#saved").textContent(), /~\/\.config\/zanfo\//);
  const linuxText = linux.toString("utf8");
  assert.ok(!linuxText.includes("\r"), "the Linux file has LF line ends");

  for (const [name, bytes, fileText] of [["Windows", windows, windowsText], ["Linux", linux, linuxText]]) {
    const keyLines = fileText.split(/\r?\n/).filter((line) => line !== "" && !line.startsWith(";"));
    assert.deepEqual(keyLines, expectedLines, `the ${name} file's settings`);
    assert.match(zanfo.run(["--help"], bytes), new RegExp(`Settings: ${zanfo.settingsPath}\n$`));
    assert.equal(zanfo.filter(bytes, text), shown, `zanfo with the ${name} file`);
  }

  // A quote mark that Shift-JIS lacks cannot go into the Windows file.
  await setSettings(page, { mark: "😀 ", width: 30 });
  let downloaded = false;
  const listen = () => { downloaded = true; };
  page.on("download", listen);
  await page.locator("#save-windows").click();
  await page.waitForTimeout(300);
  page.off("download", listen);
  assert.equal(downloaded, false, "a Windows file with 😀 in its quote mark was saved");
  assert.match(await page.locator("#saved").textContent(), /U\+1F600/);
  console.log("ok: both saved files read back to the same settings");
}

// Opens `bytes` as a file of its own name, so that the page's word that it
// read the file tells this one from the one before.
async function open(page, bytes, name) {
  const path = join(zanfo.scratch, name);
  writeFileSync(path, bytes);
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.locator("#open").click()]);
  await chooser.setFiles(path);
  await page.locator("#saved").filter({ hasText: name }).waitFor();
}

async function form(page) {
  const values = { mark: await page.locator('input[name="引用符"]').inputValue(), width: await page.locator('input[name="１行桁数"]').inputValue() };
  for (const flag of FLAGS) values[flag] = await page.locator(`input[name="${flag}"]`).isChecked();
  return values;
}

function toShiftJis(text) {
  const run = spawnSync("iconv", ["-f", "UTF-8", "-t", "CP932"], { input: text });
  assert.equal(run.status, 0);
  return run.stdout;
}

// Files from elsewhere: Shift-JIS with lines that set nothing, each named;
// UTF-16 with full-width digits; one with no setting at all.
async function opensFiles(page) {
  const longMark = "＞".repeat(300);
  const shiftJis = toShiftJis("; 説明の行\r\n引用符=\"＞ \"\r\n１行桁数 = \"  40 桁\"\r\n半角カナ変換フラグ=\"257\"\r\n"
    + `禁則処理フラグ="256"\r\n引用継続フラグ="1"\r\n引用符="${longMark}"\r\n 段落整形フラグ="1"\r\nぶら下げフラグ=1\r\n1行桁数="30"\r\n`);
  await open(page, shiftJis, "shift-jis.ini");
  assert.deepEqual(await form(page), {
    mark: "＞ ", width: "40", 半角カナ変換フラグ: true, 禁則処理フラグ: false, 引用継続フラグ: true,
    段落整形フラグ: false, ぶら下げフラグ: false,
  });
  const notes = await page.locator("#notes li").allTextContents();
  assert.deepEqual(notes.map((note) => note.match(/^\d+ 行目/)?.[0]), ["7 行目", "8 行目", "9 行目", "10 行目"], notes.join("\n"));
  assert.match(notes[0], /引用符/);
  const text = TEXTS.quoted + TEXTS.unicode;
  assert.equal(await preview(page, { mark: "＞ ", width: 40, flags: { 半角カナ変換フラグ: true, 引用継続フラグ: true } }, text),
    zanfo.filter(shiftJis, text, { notes: true }), "the opened file quotes as zanfo reads it");

  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from("引用符=\"| \"\r\n１行桁数=\"２０\"\r\n", "utf16le")]);
  await open(page, utf16, "utf-16.ini");
  assert.deepEqual(await form(page), {
    mark: "| ", width: "20", 半角カナ変換フラグ: false, 禁則処理フラグ: false, 引用継続フラグ: false,
    段落整形フラグ: false, ぶら下げフラグ: false,
  });
  assert.equal(await page.locator("#notes").textContent(), "", "a UTF-16 file gave notes");

  await open(page, Buffer.from("; nothing but a remark\n"), "remark.ini");
  assert.match(await page.locator("#notes").textContent(), /既定値/);
  console.log("ok: opened a Shift-JIS file and named what it could not read");
}

async function switchesLanguage(page) {
  await page.locator("#language").click();
  assert.equal(await page.locator("html").getAttribute("lang"), "en");
  assert.equal(await page.locator("#save-windows").textContent(), "Save for Windows");
  await page.locator("#language").click();
  assert.equal(await page.locator("#save-windows").textContent(), "Windows 用に保存");
  console.log("ok: the page switches to English and back");
}

const requests = [];
const context = await chromium.launchPersistentContext(join(zanfo.scratch, "profile"), {
  executablePath: options.browser,
  headless: true,
  acceptDownloads: true,
  viewport: { width: 1280, height: 800 },
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
await runThenExit(async () => {
  context.on("request", (request) => requests.push(request.url()));
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  const pageUrl = pathToFileURL(resolve(options.page)).href;
  await page.goto(pageUrl);
  await page.locator("body[data-ready=true]").waitFor({ timeout: 30000 });
  if (options.screenshot) await page.screenshot({ path: options.screenshot });

  const cases = await previewMatchesFilter((settings, text) => preview(page, settings, text), zanfo);
  console.log(`ok: the preview matches zanfo --filter in ${cases} cases`);
  await savedFilesReadBack(page);
  await opensFiles(page);
  await switchesLanguage(page);
  assertQuiet(errors, requests, pageUrl);
}, () => context.close(), zanfo);
