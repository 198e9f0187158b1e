// What both browsers' tests share: zanfo itself, run as the user would run
// it, and the texts and settings whose preview must match its filter.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const FLAGS = ["半角カナ変換フラグ", "禁則処理フラグ", "引用継続フラグ", "段落整形フラグ", "ぶら下げフラグ"];
const ALL_FLAGS = Object.fromEntries(FLAGS.map((flag) => [flag, true]));

// A place of its own for the run: the settings file where zanfo looks for
// it, and room for the files a test writes.
export class Zanfo {
  constructor(program) {
    this.program = program;
    this.scratch = mkdtempSync(join(tmpdir(), "zanfo-settings-page-"));
    this.configHome = join(this.scratch, "config");
    mkdirSync(join(this.configHome, "zanfo"), { recursive: true });
    this.settingsPath = join(this.configHome, "zanfo", "Zanfo.ini");
  }

  // zanfo with `settings`, a settings file's bytes, in the user's place;
  // unless `notes`, it has nothing to say about them.
  run(args, settings, input = "", { notes = false } = {}) {
    writeFileSync(this.settingsPath, settings);
    const run = spawnSync(this.program, args, {
      input,
      env: { PATH: process.env.PATH, HOME: this.scratch, XDG_CONFIG_HOME: this.configHome, LC_ALL: "C.UTF-8" },
    });
    assert.equal(run.status, 0, `zanfo ${args.join(" ")} failed: ${run.stderr}`);
    if (!notes) assert.equal(run.stderr.toString(), "", "zanfo told of a problem with the settings");
    return run.stdout.toString("utf8");
  }

  filter(settings, text, options) {
    return this.run(["--filter", "--encoding=UTF-8"], settings, text, options);
  }

  remove() {
    rmSync(this.scratch, { recursive: true, force: true });
  }
}

// A UTF-8 settings file written here, apart from the page's own.
export function settingsFile({ mark, width, flags = {} }) {
  const lines = [`引用符="${mark}"`, `１行桁数="${width}"`];
  for (const flag of FLAGS) lines.push(`${flag}="${flags[flag] ? 1 : 0}"`);
  return lines.join("\n") + "\n";
}

export const TEXTS = {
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

export const SETTINGS = [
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

// Every text with every setting: `preview(settings, text)` shows what the
// filter writes.
export async function previewMatchesFilter(preview, zanfo) {
  let cases = 0;
  const failures = [];
  for (const [name, text] of Object.entries(TEXTS)) {
    for (const settings of SETTINGS) {
      const shown = await preview(settings, text);
      const filtered = zanfo.filter(settingsFile(settings), text);
      if (shown !== filtered) {
        failures.push(`${name} with ${JSON.stringify(settings)}:\n  page:  ${JSON.stringify(shown)}\n`
          + `  zanfo: ${JSON.stringify(filtered)}`);
      }
      ++cases;
    }
  }
  assert.deepEqual(failures, [], `the preview differs from zanfo --filter in ${failures.length} of ${cases} cases`);
  return cases;
}

// What a page that loads must not have done: report an error, or send a
// request beyond itself and its WebAssembly, which it reads from a data: URL.
export function assertQuiet(errors, requests, pageUrl) {
  assert.deepEqual(errors, [], "the page reported errors");
  const left = requests.filter((url) => url !== pageUrl && !url.startsWith("data:"));
  assert.deepEqual(left, [], "requests left the page");
  console.log(`ok: no request left the page (${requests.length} local)`);
}

// Runs `test`, then `close` and removes zanfo's place whatever happened;
// exits failing when the test threw.
export async function runThenExit(test, close, zanfo) {
  let failed = false;
  try {
    await test();
  } catch (error) {
    failed = true;
    console.error(error.message);
  } finally {
    await close();
    zanfo.remove();
  }
  process.exit(failed ? 1 : 0);
}
