// The settings page in a real browser, Debian's Chromium driven headless by
// playwright-core: its preview against `zanfo --filter` with the same
// settings, the files it saves read back by zanfo, a Shift-JIS file opened,
// and not one request leaving the page.
//
// Usage: node settings_page_test.mjs --page zanfo-settings.html --zanfo ZANFO
//                                    [--browser /usr/bin/chromium] [--screenshot PNG]
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";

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

const FLAGS = ["半角カナ変換フラグ", "禁則処理フラグ", "引用継続フラグ", "段落整形フラグ", "ぶら下げフラグ"];
const ALL_FLAGS = Object.fromEntries(FLAGS.map((flag) => [flag, true]));

const scratch = mkdtempSync(join(tmpdir(), "zanfo-settings-page-"));
const configHome = join(scratch, "config");
mkdirSync(join(configHome, "zanfo"), { recursive: true });
const settingsPath = join(configHome, "zanfo", "Zanfo.ini");

// zanfo with `settings`, a settings file's bytes, in the user's place;
// unless `notes`, it has nothing to say about them.
function zanfo(args, settings, input = "", { notes = false } = {}) {
  writeFileSync(settingsPath, settings);
  const run = spawnSync(options.zanfo, args, {
    input,
    env: { PATH: process.env.PATH, HOME: scratch, XDG_CONFIG_HOME: configHome, LC_ALL: "C.UTF-8" },
  });
  assert.equal(run.status, 0, `zanfo ${args.join(" ")} failed: ${run.stderr}`);
  if (!notes) assert.equal(run.stderr.toString(), "", "zanfo told of a problem with the settings");
  return run.stdout.toString("utf8");
}

// A UTF-8 settings file written here, apart from the page's own.
function settingsFile({ mark, width, flags = {} }) {
  const lines = [`引用符="${mark}"`, `１行桁数="${width}"`];
  for (const flag of FLAGS) lines.push(`${flag}="${flags[flag] ? 1 : 0}"`);
  return lines.join("\n") + "\n";
}

const TEXTS = {
  mail: "山田様\n\nお世話になっております。ｻﾝﾌﾟﾙ株式会社の佐藤です。ｶﾞｷﾞｸﾞ、ﾊﾟﾋﾟﾌﾟは濁点ごと。\n"
    + "「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはhttps://example.com/a/very/long/path/here です。\n",
  english: "This is a long English sentence that will certainly need wrapping somewhere in the middle.\n"
    + "It was wrapped by its sender\nat a narrow width, so\nthe lines are short and\nragged.\n\nA new paragraph.\n",
  quoted: "> > Already quoted text that is also quite long and will wrap at the width, twice or more.\n"
    + "> 引用された日本語の文章も長ければ折り返されますが、引用記号は続きの行にも付くはずです。\n>\n> - a list item that goes on for rather longer than one line would hold\n",
  structured: "- 日時: 12月15日(火) 10:00〜11:00\n- 場所: 第3会議室\n\n    indented code that must stay as it is, however long it happens to be\n"
    + "| a | table | row |\n$ sudo apt-get install --no-install-recommends zanfo emscripten chromium\n-- \nSignature\n",
  hanging: "これはぶら下げの例です、句読点が行末に来るように調整した文章です。次の文も同じです。\n句点。読点、句点。\n",
  unicode: "emoji 😀👍🏽 and a family 👨‍👩‍👧 in a line, é and e\u0301, 〜 and ～, tab\there, 🇯🇵 flag.\n"
    + "ﾃｽﾄ\tﾀﾌﾞ ｱｲｳｴｵ ﾞ alone\n",
  noFinalLineEnd: "one line\nand the last without its end",
  blankLines: "\n\n  \n\u3000全角空白で始まる段落。これは字下げされた段落の最初の行で、長いので折り返されます。\n次の行\n",
};

const SETTINGS = [
  { mark: "> ", width: 72 },
  { mark: "> ", width: 0 },
  { mark: "", width: 20 },
  { mark: "> ", width: 40, flags: { 半角カナ変換フラグ: true } },
  { mark: "| ", width: 30, flags: { 禁則処理フラグ: true } },
  { mark: "> ", width: 36, flags: { 引用継続フラグ: true } },
  { mark: "> ", width: 44, flags: { 段落整形フラグ: true } },
  { mark: "＞ ", width: 24, flags: { 禁則処理フラグ: true, ぶら下げフラグ: true } },
  { mark: "≫\u3000", width: 50, flags: ALL_FLAGS },
  { mark: "😀 ", width: 1, flags: ALL_FLAGS },
];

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

// Every text with every setting: the page shows what the filter writes.
async function previewMatchesFilter(page) {
  let cases = 0;
  const failures = [];
  for (const [name, text] of Object.entries(TEXTS)) {
    for (const settings of SETTINGS) {
      const shown = await preview(page, settings, text);
      const filtered = zanfo(["--filter", "--encoding=UTF-8"], settingsFile(settings), text);
      if (shown !== filtered) failures.push(`${name} with ${JSON.stringify(settings)}:\n  page:  ${JSON.stringify(shown)}\n  zanfo: ${JSON.stringify(filtered)}`);
      ++cases;
    }
  }
  assert.deepEqual(failures, [], `the preview differs from zanfo --filter in ${failures.length} of ${cases} cases`);
  console.log(`ok: the preview matches zanfo --filter in ${cases} cases`);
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
    assert.match(zanfo(["--help"], bytes), new RegExp(`Settings: ${settingsPath}\n$`));
    assert.equal(zanfo(["--filter", "--encoding=UTF-8"], bytes, text), shown, `zanfo with the ${name} file`);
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
  const path = join(scratch, name);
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
    zanfo(["--filter", "--encoding=UTF-8"], shiftJis, text, { notes: true }), "the opened file quotes as zanfo reads it");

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
const context = await chromium.launchPersistentContext(join(scratch, "profile"), {
  executablePath: options.browser,
  headless: true,
  acceptDownloads: true,
  viewport: { width: 1280, height: 800 },
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
let failed = false;
try {
  context.on("request", (request) => requests.push(request.url()));
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  const pageUrl = pathToFileURL(resolve(options.page)).href;
  await page.goto(pageUrl);
  await page.locator("body[data-ready=true]").waitFor({ timeout: 30000 });
  if (options.screenshot) await page.screenshot({ path: options.screenshot });

  await previewMatchesFilter(page);
  await savedFilesReadBack(page);
  await opensFiles(page);
  await switchesLanguage(page);

  assert.deepEqual(errors, [], "the page reported errors");
  // The page itself, and its WebAssembly read from a data: URL: nothing else.
  const left = requests.filter((url) => url !== pageUrl && !url.startsWith("data:"));
  assert.deepEqual(left, [], "requests left the page");
  console.log(`ok: no request left the page (${requests.length} local)`);
} catch (error) {
  failed = true;
  console.error(error.message);
} finally {
  await context.close();
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
