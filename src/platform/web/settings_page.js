// The settings page: the form is a Zanfo.ini, and the core in WebAssembly
// (ZanfoCore, settings_page.h) quotes the text with that very file, reads the
// files the user opens and writes the Shift-JIS one. Nothing here knows how
// a line is wrapped or how a file is read.
"use strict";

(() => {
  const english = {
    title: "Zanfo settings",
    tagline: "See how Zanfo quotes a text with the settings you choose, as you choose them.",
    settingsLegend: "Settings in Zanfo.ini",
    quoteMarkHelp: "Put before every line. It cannot hold \" or a line break.",
    lineWidthHelp: "Wrap where a line's text, the quote mark not counted, passes this many bytes: "
      + "half-width characters count 1, full-width 2. 0: no wrapping.",
    kanaFlagHelp: "Turn half-width katakana into full-width ones.",
    lineBreakFlagHelp: "Wrap without splitting words or URLs, and never start a line with 。 or 」.",
    quoteContinuationFlagHelp: "A line that starts with quote marks such as \"> > \" keeps them, "
      + "and its indentation, on every line it wraps into.",
    paragraphReflowFlagHelp: "Join the lines of a paragraph its sender wrapped, then wrap them anew.",
    hangingPunctuationFlagHelp: "With the line-breaking rules, let a closing 。 or 、 hang past the width.",
    fileLegend: "File",
    saveWindows: "Save for Windows",
    saveLinux: "Save for Linux",
    open: "Open",
  };

  // What the page says beyond its labels, in both languages.
  const messages = {
    ja: {
      language: "English",
      sourceLabel: "引用する文章",
      savedWindows: "Zanfo.ini (Shift-JIS) を保存しました。Zanfo.exe と同じフォルダに置いてください。",
      savedLinux: "Zanfo.ini (UTF-8) を保存しました。~/.config/zanfo/ に置いてください。",
      opened: (name) => `${name} を読み込みました。`,
      headerWindows: "; Zanfo の設定ファイルです。Zanfo.exe と同じフォルダに置いてください。",
      headerLinux: "; zanfo の設定ファイルです。~/.config/zanfo/Zanfo.ini に置いてください。",
      notShiftJis: (c) => `引用符の ${c} は Shift-JIS で表せないので、Windows 用には保存できません。Linux 用なら保存できます。`,
      doubleQuote: "引用符に \" は入れられません。Zanfo は \" の前までを引用符として読みます。",
      tooLarge: (bytes) => `${bytes} バイトを超えるファイルは読めません。`,
      quoteMarkTooLong: (line, bytes) => `${line} 行目: 引用符が ${bytes} バイトより長いので読めません。`,
      longQuoteMark: (bytes) => `引用符が ${bytes} バイトより長いので、Zanfo は読みません。`,
      quoteMarkNotUnicode: (line, encoding) => `${line} 行目: 引用符が正しい ${encoding} ではないので読めません。`,
      quoteMarkNotShiftJis: (line) => `${line} 行目: 引用符が正しい Shift-JIS ではないので読めません。`,
      noValue: (line) => `${line} 行目: キーの後に = と " で囲んだ値がないので読めません。`,
      unclosedValue: (line) => `${line} 行目: 値を閉じる " がないので読めません。`,
      halfwidthOne: (line) => `${line} 行目: １行桁数 の「１」が半角の 1 なので読めません。`,
      byteOrderMarkBeforeKey: (line) => `${line} 行目: キーの前に BOM (U+FEFF) があるので読めません。`,
      keyAfterBlanks: (line, key) => `${line} 行目: ${key} の前に空白があるので読めません。キーは行の先頭から書きます。`,
      nothingSet: "既定値と違う設定がありません。キーを行の先頭に書き、Shift-JIS か UTF-8 で保存したファイルですか。",
      noCore: "この画面のWebAssemblyが動きません。",
    },
    en: {
      language: "日本語",
      sourceLabel: "Text to quote",
      savedWindows: "Saved Zanfo.ini in Shift-JIS. Put it in the folder that holds Zanfo.exe.",
      savedLinux: "Saved Zanfo.ini in UTF-8. Put it in ~/.config/zanfo/.",
      opened: (name) => `Read ${name}.`,
      headerWindows: "; Zanfo's settings. Put this file in the folder that holds Zanfo.exe.",
      headerLinux: "; zanfo's settings. Put this file at ~/.config/zanfo/Zanfo.ini.",
      notShiftJis: (c) => `The quote mark holds ${c}, which Shift-JIS cannot hold, so it cannot be saved for Windows; `
        + "it can be saved for Linux.",
      doubleQuote: "The quote mark cannot hold \": Zanfo reads it only up to the \".",
      tooLarge: (bytes) => `A file larger than ${bytes} bytes is not read.`,
      quoteMarkTooLong: (line, bytes) => `Line ${line}: the quote mark is longer than ${bytes} bytes and is not read.`,
      longQuoteMark: (bytes) => `The quote mark is longer than ${bytes} bytes, so Zanfo does not read it.`,
      quoteMarkNotUnicode: (line, encoding) => `Line ${line}: the quote mark is not valid ${encoding} and is not read.`,
      quoteMarkNotShiftJis: (line) => `Line ${line}: the quote mark is not valid Shift-JIS and is not read.`,
      noValue: (line) => `Line ${line}: the key has no "=" and value in double quotes after it, so the line is not read.`,
      unclosedValue: (line) => `Line ${line}: the value has no closing double quote, so the line is not read.`,
      halfwidthOne: (line) => `Line ${line}: １行桁数 is written with a half-width 1, so the line is not read.`,
      byteOrderMarkBeforeKey: (line) => `Line ${line}: a byte-order mark (U+FEFF) stands before the key, `
        + "so the line is not read.",
      keyAfterBlanks: (line, key) => `Line ${line}: blanks stand before ${key}, so the line is not read: `
        + "a key starts its line.",
      nothingSet: "Nothing in this file differs from the defaults. Does each key start its line, "
        + "and is the file in Shift-JIS or UTF-8?",
      noCore: "This page's WebAssembly does not run here.",
    },
  };

  const sample = [
    "山田様",
    "",
    "お世話になっております。ｻﾝﾌﾟﾙ株式会社の佐藤です。",
    "先日ご相談いただいた件について、社内で検討した結果をお知らせします。来週の打ち合わせで詳しくご説明いたしますので、よろしくお願いいたします。",
    "",
    "> > The meeting is on Tuesday at 10:00 in the small room on the third floor, next to the kitchen.",
    "> 承知しました。資料は前日までにお送りします。",
    "",
    "- 日時: 12月15日(火) 10:00〜11:00",
    "- 場所: https://example.com/rooms/third-floor/small",
    "",
  ].join("\n");

  const $ = (id) => document.getElementById(id);
  const form = $("settings");
  const source = $("source");
  const result = $("result");
  const inputs = [...form.querySelectorAll("[data-field]")];
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  let language = "ja";
  const japanese = {};
  // What the page says now, kept as message names and arguments so that a
  // change of language says it again.
  let said = null;
  // What the last file opened held that is not read, and what the form
  // itself sets that Zanfo would not read as it stands.
  let fileNotes = [];
  let formNotes = [];

  let core = null;
  let page = 0;

  // Calls `fn` of the core with a pointer and a length for each of `texts`
  // (byte arrays) after the page; gives its answer.
  function call(fn, ...texts) {
    const pointers = texts.map((bytes) => {
      const pointer = core._malloc(Math.max(bytes.length, 1));
      core.HEAPU8.set(bytes, pointer);
      return pointer;
    });
    try {
      return fn(page, ...texts.flatMap((bytes, i) => [pointers[i], bytes.length]));
    } finally {
      pointers.forEach((pointer) => core._free(pointer));
    }
  }

  function output() {
    const at = core._zanfo_page_output(page);
    return core.HEAPU8.slice(at, at + core._zanfo_page_output_length(page));
  }

  function valueOf(input) {
    return input.type === "checkbox" ? (input.checked ? "1" : "0") : input.value;
  }

  // The form as a settings file: a remark, then a line for each setting.
  function settingsFile(header, lineEnd) {
    const lines = [header, ...inputs.map((input) => `${input.name}="${valueOf(input)}"`)];
    return lines.join(lineEnd) + lineEnd;
  }

  // The core's answer of zanfo_page_read_settings: the fields, and the notes
  // as [kind, ...details].
  function readSettings(bytes) {
    call(core._zanfo_page_read_settings, bytes);
    const fields = {};
    const found = [];
    for (const line of decoder.decode(output()).split("\n")) {
      if (line === "") continue;
      const [name, ...values] = line.split("\t");
      if (name === "note") {
        found.push(values);
      } else {
        fields[name] = values.join("\t");
      }
    }
    return { fields, notes: found };
  }

  function say(message, ...details) {
    said = message ? [message, ...details] : null;
    render();
  }

  function text(message, ...details) {
    const entry = messages[language][message];
    return typeof entry === "function" ? entry(...details) : entry;
  }

  function render() {
    $("saved").textContent = said ? text(...said) : "";
    $("notes").replaceChildren(...fileNotes.concat(formNotes).map((note) => {
      const item = document.createElement("li");
      item.textContent = text(...note);
      return item;
    }));
  }

  function update() {
    const file = encoder.encode(settingsFile("", "\n"));
    call(core._zanfo_page_quote, file, encoder.encode(source.value));
    result.textContent = decoder.decode(output());
    // The form's own file has no lines the user sees: the notes name none.
    formNotes = readSettings(file).notes.filter(([kind]) => kind === "quoteMarkTooLong")
      .map(([, , bytes]) => ["longQuoteMark", bytes]);
    if (form.elements["引用符"].value.includes("\"")) formNotes.unshift(["doubleQuote"]);
    render();
    drawWidth();
  }

  // The width as a scale above the result and a line at its column: after
  // the quote mark, as wide as it shows, then one column a byte.
  function drawWidth() {
    const width = Number.parseInt(form.elements["１行桁数"].value, 10);
    const line = $("width-line");
    const ruler = $("ruler");
    if (!(width > 0)) {
      line.hidden = true;
      ruler.textContent = "";
      return;
    }
    const measure = $("measure");
    measure.textContent = "0".repeat(100);
    const column = measure.getBoundingClientRect().width / 100;
    measure.textContent = form.elements["引用符"].value;
    const markWidth = measure.getBoundingClientRect().width;
    let scale = "";
    for (let at = 1; at <= width; ++at) scale += at % 10 === 0 ? String(at / 10 % 10) : at % 5 === 0 ? "+" : "-";
    ruler.style.paddingLeft = `${markWidth}px`;
    ruler.textContent = scale;
    line.hidden = false;
    line.style.left = `${result.offsetLeft + markWidth + width * column}px`;
  }

  function download(bytes, message) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "Zanfo.ini";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    say(message);
  }

  function saveForWindows() {
    const file = encoder.encode(settingsFile(text("headerWindows"), "\r\n"));
    const missing = call(core._zanfo_page_to_shift_jis, file);
    if (missing !== -1) {
      say("notShiftJis", `${String.fromCodePoint(missing)} (U+${missing.toString(16).toUpperCase().padStart(4, "0")})`);
      return;
    }
    download(output(), "savedWindows");
  }

  function saveForLinux() {
    download(encoder.encode(settingsFile(text("headerLinux"), "\n")), "savedLinux");
  }

  // The file as text, for the page's own look at its lines.
  function decoded(bytes) {
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder("utf-16le").decode(bytes);
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder("utf-16be").decode(bytes);
    try {
      return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    } catch {
      return new TextDecoder("shift_jis").decode(bytes);
    }
  }

  // Lines whose key stands after blanks, which Zanfo passes over without a
  // word, for the user who wonders why the form does not show them. Lines
  // the core told of already are not told again.
  function keysAfterBlanks(bytes, told) {
    const keys = inputs.map((input) => input.name);
    const toldLines = new Set(told.map(([, line]) => line));
    const found = [];
    decoded(bytes).split(/\r\n|\r|\n/).forEach((line, at) => {
      const key = keys.find((name) => line.trimStart().startsWith(name));
      if (key && !line.startsWith(key) && line.includes("=") && !toldLines.has(String(at + 1))) {
        found.push(["keyAfterBlanks", at + 1, key]);
      }
    });
    return found;
  }

  async function open(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const read = readSettings(bytes);
    for (const input of inputs) {
      const value = read.fields[input.dataset.field];
      if (input.type === "checkbox") {
        input.checked = value === "1";
      } else {
        input.value = input.type === "number" ? Math.max(Number(value), 0) : value;
      }
    }
    // In the file's order; the notes on the whole file first.
    const line = ([kind, at]) => (kind === "tooLarge" || kind === "nothingSet" ? 0 : Number(at));
    fileNotes = read.notes.concat(keysAfterBlanks(bytes, read.notes)).sort((a, b) => line(a) - line(b));
    update();
    say("opened", file.name);
  }

  function switchLanguage() {
    language = language === "ja" ? "en" : "ja";
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll("[data-text]")) {
      element.textContent = language === "en" ? english[element.dataset.text] : japanese[element.dataset.text];
    }
    $("language").textContent = text("language");
    $("language").lang = language === "ja" ? "en" : "ja";
    source.setAttribute("aria-label", text("sourceLabel"));
    render();
  }

  async function start() {
    for (const element of document.querySelectorAll("[data-text]")) {
      japanese[element.dataset.text] = element.textContent;
    }
    source.value = sample;
    $("language").addEventListener("click", switchLanguage);
    try {
      core = await ZanfoCore();
      page = core._zanfo_page_create();
    } catch (error) {
      console.error(error);
    }
    if (!page) {
      result.textContent = text("noCore");
      return;
    }
    form.addEventListener("input", update);
    form.addEventListener("submit", (event) => event.preventDefault());
    source.addEventListener("input", update);
    window.addEventListener("resize", drawWidth);
    $("save-windows").addEventListener("click", saveForWindows);
    $("save-linux").addEventListener("click", saveForLinux);
    $("open").addEventListener("click", () => $("open-file").click());
    $("open-file").addEventListener("change", (event) => {
      const [file] = event.target.files;
      event.target.value = "";
      if (file) open(file);
    });
    update();
    document.body.dataset.ready = "true";
  }

  start();
})();
