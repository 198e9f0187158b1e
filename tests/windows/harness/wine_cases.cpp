// Runs Zanfo.exe under Wine on the session's real clipboard, case by case, and
// checks what it leaves there: the whole block, up to its last byte.
//
// Usage: zanfo_wine_cases CODE_PAGE [NAME_PART]
// runs the cases for CODE_PAGE, which must be the session's ANSI code page,
// or only those whose name holds NAME_PART.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clipboard.h"
#include "clipboard_difference.h"
#include "program_run.h"
#include "support/fill_keys.h"

namespace zanfo::wine {
namespace {

using namespace std::string_literals;

// Where the cases put their programs; the test setup empties it.
constexpr const char* kCasesDirectory = "C:\\zanfo-cases";
// How long another program goes on holding the clipboard once the program
// has made its window: the program meets the clipboard busy, and finds it
// free while it still tries again.
constexpr DWORD kBriefHoldMilliseconds = 30;

// The keys of the settings file, in Shift-JIS: 引用符, １行桁数, 半角カナ変換フラグ,
// 禁則処理フラグ, 引用継続フラグ, 段落整形フラグ, ぶら下げフラグ.
const std::string kQuoteMarkKey = "\x88\xF8\x97\x70\x95\x84";
const std::string kLineWidthKey = "\x82\x50\x8D\x73\x8C\x85\x90\x94";
const std::string kKanaFlagKey = "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F";
const std::string kLineBreakFlagKey = "\x8B\xD6\x91\xA5\x8F\x88\x97\x9D\x83\x74\x83\x89\x83\x4F";
const std::string kQuoteContinuationFlagKey = "\x88\xF8\x97\x70\x8C\x70\x91\xB1\x83\x74\x83\x89\x83\x4F";
const std::string kParagraphReflowFlagKey = "\x92\x69\x97\x8E\x90\xAE\x8C\x60\x83\x74\x83\x89\x83\x4F";
const std::string kHangingPunctuationFlagKey = "\x82\xD4\x82\xE7\x89\xBA\x82\xB0\x83\x74\x83\x89\x83\x4F";

std::string Setting(const std::string& key, const std::string& value) { return key + "=\"" + value + "\"\r\n"; }

std::string Settings(const std::string& quoteMark, const std::string& lineWidth, const std::string& kanaFlag) {
  return Setting(kQuoteMarkKey, quoteMark) + Setting(kLineWidthKey, lineWidth) + Setting(kKanaFlagKey, kanaFlag);
}

const std::string kQuoteOnly = Setting(kQuoteMarkKey, "> ");

using enum test::FillKeys;

// Settings that quote with "> " and fill lines at `width` with `keys`.
std::string FillSettings(int width, int keys) {
  const auto flag = [keys](int key) { return (keys & key) != 0 ? "1" : "0"; };
  return Settings("> ", std::to_string(width), "0") + Setting(kLineBreakFlagKey, flag(kRules)) +
         Setting(kQuoteContinuationFlagKey, flag(kContinuation)) + Setting(kParagraphReflowFlagKey, flag(kReflow)) +
         Setting(kHangingPunctuationFlagKey, flag(kHanging));
}

// ｱｲｳｴｵｶｷｸｹｺ, and the same in full-width katakana: アイウエオ, カキクケコ.
const std::string kTenHalfwidthKana = "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA";
const std::string kFirstFiveFullwidth = "\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49";
const std::string kLastFiveFullwidth = "\x83\x4A\x83\x4C\x83\x4E\x83\x50\x83\x52";
// The ten kana converted, wrapped at 10 bytes and quoted.
const ClipboardBlock kTenKanaQuoted =
    TextBlock("> " + kFirstFiveFullwidth + "\r\n> " + kLastFiveFullwidth, 29);

// 表.exe: in code page 932 the trail byte of 表 is 0x5C, the backslash.
const std::wstring kTrailBackslashName = L"\u8868.exe";

// Folder names that one of the code pages 932 and 1252 cannot hold, or both.
const std::wstring kFolderNames[] = {L"caf\u00E9", L"d\U0001F600", L"\u65E5\u672C"};

// A 1x1 device-independent bitmap: a clipboard that holds only a picture.
ClipboardBlock Picture() {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 1;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes += "\x20\x40\x80\x00"s;
  return {CF_DIB, bytes};
}

// What a browser or an office program copies beside the text.
ClipboardBlock Html() {
  return RegisteredBlock("HTML Format", "Version:0.9\r\n<html><body><b>Hello</b></body></html>"s + '\0');
}
ClipboardBlock Rtf() { return RegisteredBlock("Rich Text Format", "{\\rtf1\\ansi {\\b Hello}}"s + '\0'); }

// What a password manager puts beside the text, with the values that keep
// it out of clipboard history and the cloud clipboard.
ClipboardContents PrivacyMarkers() {
  const std::string dwordZero(4, '\0');
  return {RegisteredBlock("ExcludeClipboardContentFromMonitorProcessing", "\x01\x02\x03"s),
          RegisteredBlock("CanIncludeInClipboardHistory", dwordZero),
          RegisteredBlock("CanUploadToCloudClipboard", dwordZero)};
}

ClipboardContents Joined(ClipboardContents first, const ClipboardContents& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Lines of exactly `width` bytes, so that wrapping at that width adds nothing.
std::string ManyLines(int lines, std::size_t width, const std::string& prefix) {
  std::string text;
  for (int line = 0; line < lines; ++line) {
    if (line != 0) text += "\r\n";
    text += prefix;
    text.append(width, static_cast<char>('a' + line % 26));
  }
  return text;
}

// Another program that holds the clipboard from before the run, or until a
// moment after the program has made its window; or one that empties it
// right after the program has read it.
enum class OtherProgram { kNone, kHoldsClipboard, kHoldsClipboardBriefly, kEmptiesClipboardAfterRead };

struct Case {
  std::string name;
  UINT codePage = 932;
  Placement placement;
  ClipboardContents before;
  // What the clipboard may hold after the run; the first is the usual outcome.
  std::vector<ClipboardContents> after;
  // The Unicode text the clipboard must hold, as the system makes it when
  // the run wrote ANSI text.
  std::optional<std::u16string> unicodeAfter;
  OtherProgram otherProgram = OtherProgram::kNone;
  // Set when the case could not be made.
  std::string problem;
};

// The shipped sample, which quotes with "> ", with its other two values changed
// as a user would: the width to 10 and the kana flag to 1.
Case EditedSample(const std::string& sample) {
  Case edited{.name = "the shipped sample with its width and kana flag edited",
              .before = {TextBlock(kTenHalfwidthKana + '\0')},
              .after = {{kTenKanaQuoted}}};
  std::string settings = sample;
  const std::string edits[][3] = {{kLineWidthKey, "-1", "10"}, {kKanaFlagKey, "0", "1"}};
  for (const auto& [key, from, to] : edits) {
    const std::string line = Setting(key, from);
    const std::size_t at = settings.find("\n" + line);
    if (at == std::string::npos) {
      edited.problem = "the sample settings file lacks the line " + line;
      return edited;
    }
    settings.replace(at + 1, line.size(), Setting(key, to));
  }
  edited.placement.settings = settings;
  return edited;
}

// The settings read from a folder whose name the code page may not hold.
std::vector<Case> FolderCases() {
  std::vector<Case> cases;
  for (const UINT codePage : {932u, 1252u}) {
    for (const std::wstring& folder : kFolderNames) {
      cases.push_back({.name = "code page " + std::to_string(codePage) + ": Zanfo.ini is read in the folder " +
                               Utf8(folder),
                       .codePage = codePage,
                       .placement = {.folderName = folder, .settings = kQuoteOnly},
                       .before = {TextBlock("a\r\nb\0"s)},
                       .after = {{TextBlock("> a\r\n> b", 13)}}});
    }
  }
  return cases;
}

// Text in code page 932, as the system converts it; none when the code page
// cannot hold all of it.
std::optional<std::string> Ansi(const std::u16string& text) {
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  BOOL lost = FALSE;
  const int size = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, units, length, nullptr, 0, nullptr, &lost);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, units, length, ansi.data(), size, nullptr, &lost);
  if (lost) return std::nullopt;
  return ansi;
}

// How an editor may save a settings file.
enum class FileEncoding { kShiftJis, kUtf8, kUtf8WithMark, kUtf16Le, kUtf16Be };

struct NamedEncoding {
  FileEncoding encoding;
  const char* name;
};

constexpr NamedEncoding kFileEncodings[] = {{FileEncoding::kShiftJis, "Shift-JIS"},
                                            {FileEncoding::kUtf8, "UTF-8"},
                                            {FileEncoding::kUtf8WithMark, "UTF-8 with a byte-order mark"},
                                            {FileEncoding::kUtf16Le, "UTF-16LE"},
                                            {FileEncoding::kUtf16Be, "UTF-16BE"}};

// `text` in code page `codePage`, as the system converts it.
std::string InCodePage(const std::u16string& text, UINT codePage) {
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = ::WideCharToMultiByte(codePage, 0, units, length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(codePage, 0, units, length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// The bytes of a settings file of `text` saved in `encoding`.
std::string SavedAs(const std::u16string& text, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kShiftJis: return InCodePage(text, 932);
    case FileEncoding::kUtf8: return InCodePage(text, CP_UTF8);
    case FileEncoding::kUtf8WithMark: return "\xEF\xBB\xBF" + InCodePage(text, CP_UTF8);
    case FileEncoding::kUtf16Le:
    case FileEncoding::kUtf16Be: break;
  }
  const bool little = encoding == FileEncoding::kUtf16Le;
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += little ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// Settings files as people save them: in each encoding, with CR line ends,
// with full-width digits, on a Japanese system and on one set to UTF-8.
std::vector<Case> SettingsFileCases() {
  const std::u16string settings = u"; 設定\r\n引用符=\"＞ \"\r\n１行桁数=\"8\"\r\n半角カナ変換フラグ=\"1\"\r\n";
  const ClipboardBlock text = UnicodeTextBlock(u"日本語のﾃｷｽﾄです");
  const std::u16string quoted = u"＞ 日本語の\r\n＞ テキスト\r\n＞ です";
  std::vector<Case> cases;
  for (const UINT codePage : {932u, 65001u}) {
    const std::string on = "code page " + std::to_string(codePage) + ": ";
    for (const NamedEncoding& saved : kFileEncodings) {
      cases.push_back({.name = on + "a settings file in " + saved.name,
                       .codePage = codePage,
                       .placement = {.settings = SavedAs(settings, saved.encoding)},
                       .before = {text},
                       .unicodeAfter = quoted});
    }
    cases.push_back({.name = on + "a settings file with CR line ends",
                     .codePage = codePage,
                     .placement = {.settings = SavedAs(u"引用符=\"＞ \"\r１行桁数=\"8\"\r半角カナ変換フラグ=\"1\"\r",
                                                       FileEncoding::kShiftJis)},
                     .before = {text},
                     .unicodeAfter = quoted});
    cases.push_back({.name = on + "full-width digits in the width and the flag",
                     .codePage = codePage,
                     .placement = {.settings = SavedAs(u"引用符=\"＞ \"\r\n１行桁数=\"８\"\r\n半角カナ変換フラグ=\"１\"\r\n",
                                                       FileEncoding::kUtf8)},
                     .before = {text},
                     .unicodeAfter = quoted});
  }
  // Code page 932 has no emoji: the quote mark goes on the Unicode text.
  cases.push_back({.name = "code page 932: a UTF-8 file's emoji quote mark quotes the Unicode text",
                   .placement = {.settings = SavedAs(u"引用符=\"😀 \"\r\n", FileEncoding::kUtf8)},
                   .before = {UnicodeTextBlock(u"日本語\r\nabc")},
                   .unicodeAfter = u"😀 日本語\r\n😀 abc"});
  // 今日は天気 in Shift-JIS, copied under a locale without a code page of its
  // own: the system reads the bytes as UTF-8 and puts U+FFFD where it cannot.
  const ClipboardBlock shiftJisBytes = TextBlock("\x8D\xA1\x93\xFA\x82\xCD\x93\x56\x8B\x43\0"s);
  cases.push_back({.name = "code page 65001: Shift-JIS bytes beside the system's lossy copy stay as they are",
                   .codePage = 65001,
                   .placement = {.settings = kQuoteOnly},
                   .before = {shiftJisBytes, LocaleBlock(0x0439)},
                   .after = {{shiftJisBytes}}});
  return cases;
}

// Lines filled at `width` with `keys`.
struct FillCase {
  std::string name;
  int width;
  int keys;
  std::u16string text;
  std::u16string filled;
};

// The example that shows what the two keys do: English words, Japanese with
// a URL, and a quoted line.
const std::u16string kFillExample =
    u"This is a long English sentence that will certainly need wrapping somewhere in the middle.\r\n"
    u"「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはhttps://example.com/a/very/long/path/here です。\r\n"
    u"> > Already quoted text that is also quite long and will wrap at the width";

// The line-breaking rules and the quote continuation: the example that
// shows them, and their edges.
const FillCase kFillCases[] = {
    {"the example with both keys", 72, kBoth, kFillExample,
     u"> This is a long English sentence that will certainly need wrapping\r\n"
     u"> somewhere in the middle.\r\n"
     u"> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬは\r\n"
     u"> https://example.com/a/very/long/path/here です。\r\n"
     u"> > > Already quoted text that is also quite long and will wrap at the\r\n"
     u"> > > width"},
    {"the example with the quote continuation alone", 72, kContinuation, kFillExample,
     u"> This is a long English sentence that will certainly need wrapping somewh\r\n"
     u"> ere in the middle.\r\n"
     u"> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはht\r\n"
     u"> tps://example.com/a/very/long/path/here です。\r\n"
     u"> > > Already quoted text that is also quite long and will wrap at the wid\r\n"
     u"> > > th"},
    {"a word longer than the width", 10, kBoth, u"ab cdefghijklmnop qr", u"> ab\r\n> cdefghijklmnop\r\n> qr"},
    {"a URL longer than the width", 10, kBoth, u"https://example.com/abcdefghijkl",
     u"> https://\r\n> example.com/\r\n> abcdefghijkl"},
    {"a line of only 「」", 6, kBoth, u"「」「」「」", u"> 「」\r\n> 「」\r\n> 「」"},
    {"ー and small kana at the width", 10, kBoth, u"あいうえおーかきくけっこ",
     u"> あいうえ\r\n> おーかきく\r\n> けっこ"},
    {"marks as wide as the width", 6, kBoth, u"> > > > abc def", u"> > > > > abc def"},
    {"an emoji ZWJ family at the break", 6, kBoth, u"abcde👨‍👩‍👧 fg", u"> abcde\r\n> 👨‍👩‍👧 fg"},
    {"a CJ character after a foreign cluster", 4, kBoth, u"ab😀ー", u"> ab\r\n> 😀ー"},
};

// What a reply's reader sees with the keys that reflow paragraphs and let
// punctuation hang: a paragraph its sender wrapped is filled anew, with no
// space left where a line breaks; tokens stay whole; a tab reaches its stop
// counted from the start of the written line; indentation and a list item's
// hang go on.
const FillCase kReaderCases[] = {
    {"a re-quoted paragraph its sender wrapped", 72, kAll,
     u"> > Once the server has read the request it checks the credentials, then looks\r\n"
     u"> > up the account and returns the balance to the caller, which may take a\r\n"
     u"> > while when the bank is busy.",
     u"> > > Once the server has read the request it checks the credentials, then\r\n"
     u"> > > looks up the account and returns the balance to the caller, which\r\n"
     u"> > > may take a while when the bank is busy."},
    {"a re-quoted Japanese paragraph joins without a space", 40, kAll,
     u"> この文章は送信者のメールソフトで折り返されています。引用する\r\n"
     u"> ときは段落をつなげてから折り返し直すと読みやすくなります。",
     u"> > この文章は送信者のメールソフトで折り返\r\n"
     u"> > されています。引用するときは段落をつな\r\n"
     u"> > げてから折り返し直すと読みやすくなりま\r\n"
     u"> > す。"},
    {"a list item goes on at its hang", 70, kAll,
     u"  * Wayland is a same-host GUI communication protocol: new, simpler, faster, no\r\n"
     u"    setuid root binary, and one that every desktop can speak.\r\n"
     u"  * X11 is older.",
     u">   * Wayland is a same-host GUI communication protocol: new, simpler,\r\n"
     u">     faster, no setuid root binary, and one that every desktop can\r\n"
     u">     speak.\r\n"
     u">   * X11 is older."},
    // The reflow alone fills by clusters.
    {"an indented paragraph with the reflow alone", 40, kReflow,
     u"    An indented paragraph that its sender wrapped, with every line of it\r\n"
     u"    indented alike: the reflow keeps it so.",
     u">     An indented paragraph that its sende\r\n"
     u">     r wrapped, with every line of it ind\r\n"
     u">     ented alike: the reflow keeps it so."},
    // The tab stands at column 2 of the written line and reaches 8: it takes
    // 6 columns of the width, which leaves room for "A line indented by a tab".
    {"indentation by a tab", 30, kBoth, u"\tA line indented by a tab goes on at the same tab stop",
     u"> \tA line indented by a tab\r\n> \tgoes on at the same tab\r\n> \tstop"},
    {"a URL and a command stay whole", 30, kBoth,
     u"Add the line deb http://deb.debian.org/debian stable main to it and run apt-key.",
     u"> Add the line deb\r\n> http://deb.debian.org/debian\r\n> stable main to it and run\r\n> apt-key."},
    {"no line begins with a > of the text", 11, kBoth, u"Run echo s > file as root",
     u"> Run echo\r\n> s > file as\r\n> root"},
    {"。 hangs past the width", 26, kRules | kHanging, u"…\"TO_TEXT\" に置換できます。次の文です。",
     u"> …\"TO_TEXT\" に置換できます。\r\n> 次の文です。"},
    // A signature is never joined, though its lines are long enough to be.
    {"a signature stays apart", 40, kAll,
     u"Thanks for the report. I will look into it tomorrow morning and write\r\n"
     u"back to you.\r\n\r\n-- \r\nJohn Smith <john@example.org>\r\nhttps://example.org/~john/notes/on/quoting/mail",
     u"> Thanks for the report. I will look into\r\n> it tomorrow morning and write back to\r\n> you.\r\n> \r\n"
     u"> -- \r\n> John Smith <john@example.org>\r\n> https://example.org/~john/notes/on/\r\n> quoting/mail"},
};

// Each fill case as ANSI text, where the code page holds it, and as Unicode
// text.
std::vector<Case> FillCases() {
  std::vector<FillCase> fills(std::begin(kFillCases), std::end(kFillCases));
  fills.insert(fills.end(), std::begin(kReaderCases), std::end(kReaderCases));
  std::vector<Case> cases;
  for (const FillCase& fill : fills) {
    const std::string settings = FillSettings(fill.width, fill.keys);
    const std::optional<std::string> text = Ansi(fill.text);
    const std::optional<std::string> filled = Ansi(fill.filled);
    if (text && filled) {
      cases.push_back({.name = "filled ANSI text: " + fill.name,
                       .placement = {.settings = settings},
                       .before = {TextBlock(*text + '\0')},
                       .after = {{TextBlock(*filled + '\0')}}});
    }
    cases.push_back({.name = "filled Unicode text: " + fill.name,
                     .placement = {.settings = settings},
                     .before = {UnicodeTextBlock(fill.text)},
                     .unicodeAfter = fill.filled});
  }
  return cases;
}

std::vector<Case> Cases(const std::string& sample) {
  const ClipboardBlock twoLines = TextBlock("a\r\nb\0"s);
  const ClipboardBlock twoLinesQuoted = TextBlock("> a\r\n> b", 13);
  const std::string bigText = ManyLines(32768, 62, "");
  std::string hugeQuoting;
  for (int line = 0; line < 4'500'000; ++line) hugeQuoting += "\r\n";
  hugeQuoting += '\0';
  const std::string secret = ManyLines(131072, 62, "");
  const std::string codePageSettings = Settings("> ", "3", "1");
  // こ, then ｱｲ: a double-byte character and two kana on 932, two double-byte
  // characters on 936, and four single bytes, three of them kana, on 1252.
  const ClipboardBlock codePageText = TextBlock("\x82\xB1\xB1\xB2\0"s);
  return {
      {.name = "an empty clipboard stays empty",
       .placement = {.settings = kQuoteOnly},
       .before = {},
       .after = {{}}},
      {.name = "a clipboard holding only a picture keeps it",
       .placement = {.settings = kQuoteOnly},
       .before = {Picture()},
       .after = {{Picture()}}},
      {.name = "without a settings file the text comes back as it was",
       .before = {TextBlock("First line\r\n\x95\x5C and more\0"s)},
       .after = {{TextBlock("First line\r\n\x95\x5C and more\0"s)}}},
      {.name = "the worked example of a settings file",
       .placement = {.settings = "A remark: lines that begin with no key are ignored\r\n" +
                                 kQuoteMarkKey + "=\"> \"\r\n" +
                                 kLineWidthKey + " = \"72\"\r\n" +
                                 kKanaFlagKey + "=\"1\"\r\n" +
                                 " " + kLineWidthKey + "=\"0\"\r\n"},
       // ｱｲｳ and 74 letters: converted to 80 bytes, wrapped after 72.
       .before = {TextBlock("\xB1\xB2\xB3" + std::string(74, 'a') + '\0')},
       .after = {{TextBlock("> \x83\x41\x83\x43\x83\x45" + std::string(66, 'a') + "\r\n> " +
                                std::string(8, 'a'),
                            89)}}},
      {.name = "ten half-width kana converted and wrapped at 10 bytes",
       .placement = {.settings = Settings("> ", "10", "1")},
       .before = {TextBlock(kTenHalfwidthKana + '\0')},
       .after = {{kTenKanaQuoted}}},
      {.name = "a block that begins with NUL gets the quote mark alone",
       .placement = {.settings = kQuoteOnly},
       .before = {TextBlock("\0abc\0"s)},
       .after = {{TextBlock("> ", 7)}}},
      {.name = "the bytes after the first NUL are dropped",
       .placement = {.settings = kQuoteOnly},
       .before = {TextBlock("ab\r\ncd\0ef\r\ngh\0"s)},
       .after = {{TextBlock("> ab\r\n> cd", 15)}}},
      {.name = "a renamed program reads Zanfo.ini beside it, not in the current directory",
       .placement = {.programName = kTrailBackslashName,
                     .settings = kQuoteOnly,
                     .currentDirectorySettings = Setting(kQuoteMarkKey, "# ")},
       .before = {twoLines},
       .after = {{twoLinesQuoted}}},
      {.name = "Zanfo.ini in the current directory alone is not read",
       .placement = {.currentDirectorySettings = kQuoteOnly},
       .before = {twoLines},
       .after = {{twoLines}}},
      {.name = "the shipped sample quotes with \"> \"",
       .placement = {.settings = sample},
       .before = {twoLines},
       .after = {{twoLinesQuoted}}},
      EditedSample(sample),
      {.name = "a text of 2 MiB",
       .placement = {.settings = Settings("> ", "62", "0")},
       .before = {TextBlock(bigText + '\0')},
       // Wrapping counts one line end fewer than there are lines, which
       // leaves room for one quote mark to spare.
       .after = {{TextBlock(ManyLines(32768, 62, "> "), bigText.size() + 32768 * 2 + 1 + 2)}}},
      {.name = "another program holding the clipboard keeps it unchanged",
       .placement = {.settings = kQuoteOnly},
       .before = {twoLines},
       .after = {{twoLines}},
       .otherProgram = OtherProgram::kHoldsClipboard},
      {.name = "another program letting go of the clipboard while the program tries again",
       .placement = {.settings = kQuoteOnly},
       .before = {twoLines},
       .after = {{twoLinesQuoted}},
       .otherProgram = OtherProgram::kHoldsClipboardBriefly},
      {.name = "a password manager's markers stay beside the quoted text",
       .placement = {.settings = kQuoteOnly},
       .before = Joined({TextBlock("secret\0"s)}, PrivacyMarkers()),
       .after = {Joined({TextBlock("> secret", 13)}, PrivacyMarkers())}},
      {.name = "a text without markers gains none",
       .placement = {.settings = kQuoteOnly},
       .before = {TextBlock("open\0"s)},
       .after = {{TextBlock("> open", 11)}}},
      {.name = "without a settings file HTML, RTF and a picture stay beside the text",
       .before = {TextBlock("Hello\0"s), Html(), Rtf(), Picture()},
       .after = {{TextBlock("Hello\0"s), Picture(), Html(), Rtf()}}},
      {.name = "settings that change nothing leave HTML, RTF and a picture",
       .placement = {.settings = Settings("", "0", "0")},
       .before = {TextBlock("Hello\0"s), Html(), Rtf(), Picture()},
       .after = {{TextBlock("Hello\0"s), Picture(), Html(), Rtf()}}},
      {.name = "code page 932: a double-byte character, then converted kana",
       .codePage = 932,
       .placement = {.settings = codePageSettings},
       .before = {codePageText},
       .after = {{TextBlock("> \x82\xB1\r\n> \x83\x41\r\n> \x83\x43", 19)}}},
      // Code page 1252 has no half-width katakana: its bytes 0xA1 to 0xDF are
      // letters and signs, which the kana conversion leaves as they are.
      {.name = "code page 1252: single bytes only, and no letter taken for a kana",
       .codePage = 1252,
       .placement = {.settings = codePageSettings},
       .before = {codePageText},
       .after = {{TextBlock("> \x82\xB1\xB1\r\n> \xB2", 13)}}},
      {.name = "code page 1252: Latin letters stay with the kana flag on",
       .codePage = 1252,
       .placement = {.settings = Settings("> ", "0", "1")},
       .before = {TextBlock("\xC0\xDF\xE9\0"s)},
       .after = {{TextBlock("> \xC0\xDF\xE9", 10)}}},
      {.name = "code page 1252: Latin letters of Unicode text stay with the kana flag on",
       .codePage = 1252,
       .placement = {.settings = Settings("> ", "0", "1")},
       .before = {UnicodeTextBlock(u"Àßé")},
       .unicodeAfter = u"> Àßé"},
      {.name = "code page 1252: half-width kana of Unicode text are converted",
       .codePage = 1252,
       .placement = {.settings = Settings("> ", "0", "1")},
       .before = {UnicodeTextBlock(u"ｶﾞｷﾞ ﾃｽﾄ")},
       .unicodeAfter = u"> ガギ テスト"},
      {.name = "code page 1252: the text comes back as it was without settings",
       .codePage = 1252,
       .before = {codePageText},
       .after = {{codePageText}}},
      {.name = "code page 936: two double-byte characters, nothing converted",
       .codePage = 936,
       .placement = {.settings = codePageSettings},
       .before = {codePageText},
       .after = {{TextBlock("> \x82\xB1\r\n> \xB1\xB2", 13)}}},
      // Unicode text that the code page cannot hold, as programs copy it:
      // the system's CF_TEXT loses characters, the run keeps every one.
      {.name = "Unicode: the worked example keeps every character and its width",
       .placement = {.settings = Settings("> ", "10", "0")},
       .before = {UnicodeTextBlock(u"10時〜12時 café 😀 𠮷野家")},
       .unicodeAfter = u"> 10時〜12時\r\n>  café 😀 \r\n> 𠮷野家"},
      {.name = "Unicode: characters code page 932 lacks or would replace",
       .placement = {.settings = kQuoteOnly},
       .before = {UnicodeTextBlock(u"10時〜12時 café – 😀 𠮷野家 −5℃ 한국\r\n¥")},
       .unicodeAfter = u"> 10時〜12時 café – 😀 𠮷野家 −5℃ 한국\r\n> ¥"},
      {.name = "Unicode: half-width kana converted beside an emoji",
       .placement = {.settings = Settings("> ", "-1", "1")},
       .before = {UnicodeTextBlock(u"ｶﾞｷﾞ😀")},
       .unicodeAfter = u"> ガギ😀"},
      {.name = "Unicode: a lone surrogate is kept",
       .placement = {.settings = kQuoteOnly},
       .before = {UnicodeTextBlock(u"a\xD800" u"b")},
       .unicodeAfter = u"> a\xD800" u"b"},
      {.name = "Unicode and ANSI text that read differently: the Unicode text is quoted",
       .placement = {.settings = kQuoteOnly},
       .before = {TextBlock("abc\0"s), UnicodeTextBlock(u"xyz")},
       .unicodeAfter = u"> xyz"},
      {.name = "Unicode and ANSI text that read the same: the ANSI text is quoted",
       .placement = {.settings = kQuoteOnly},
       .before = {TextBlock("\x93\xFA\x96\x7B\0"s), UnicodeTextBlock(u"日本")},
       .after = {{TextBlock("> \x93\xFA\x96\x7B", 11)}}},
      {.name = "code page 1252: Japanese Unicode text is quoted, not lost",
       .codePage = 1252,
       .placement = {.settings = Settings("> ", "6", "0")},
       .before = {UnicodeTextBlock(u"10時 café\r\n日本語")},
       .unicodeAfter = u"> 10時 c\r\n> afé\r\n> 日本語"},
      // The clipboard's locale says which code page its ANSI text is in: the
      // system made it in 1252 for a text copied under English, whose
      // letters are no kana. The locale stays, so that the system reads the
      // quoted text in 1252 too.
      {.name = "a text copied under English is quoted in code page 1252",
       .placement = {.settings = Settings("> ", "0", "1")},
       .before = {UnicodeTextBlock(u"café Àß déjà vu"), LocaleBlock(0x0409)},
       .after = {{TextBlock("> caf\xE9 \xC0\xDF d\xE9j\xE0 vu", 22)}},
       .unicodeAfter = u"> café Àß déjà vu"},
      {.name = "Japanese bytes copied under English keep their bytes",
       .placement = {.settings = kQuoteOnly},
       .before = {TextBlock("\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\0"s), LocaleBlock(0x0409)},
       .after = {{TextBlock("> \x93\xFA\x96\x7B\x8C\xEA\x82\xCC", 15)}},
       .unicodeAfter = u"> “ú–{Œê‚Ì"},
      // 4.5 million line ends, each with a quote mark of 502 bytes: 2.27 GB.
      {.name = "a quoted text larger than 512 MiB leaves the clipboard as it was",
       .placement = {.settings = Setting(kQuoteMarkKey, std::string(502, '>'))},
       .before = Joined({TextBlock(hugeQuoting)}, PrivacyMarkers()),
       .after = {Joined({TextBlock(hugeQuoting)}, PrivacyMarkers())}},
      // A password manager empties the clipboard while the program fills
      // the lines of the secret it read.
      {.name = "a clipboard emptied after the program read it stays empty",
       .placement = {.settings = FillSettings(72, kBoth)},
       .before = Joined({TextBlock(secret + '\0')}, PrivacyMarkers()),
       .after = {{}},
       .otherProgram = OtherProgram::kEmptiesClipboardAfterRead},
      // On a UTF-8 code page the text is Unicode text: every character but
      // ASCII counts as one the code page lacks.
      {.name = "code page 65001: characters stay whole and half-width kana convert",
       .codePage = 65001,
       .placement = {.settings = Settings("> ", "8", "1")},
       .before = {UnicodeTextBlock(u"日本語のテキストです。ｶﾞｷﾞ café")},
       .unicodeAfter = u"> 日本語の\r\n> テキスト\r\n> です。ガ\r\n> ギ café"},
      {.name = "code page 65001: lines break by the rules between Japanese characters",
       .codePage = 65001,
       .placement = {.settings = Settings("> ", "8", "0") + Setting(kLineBreakFlagKey, "1")},
       .before = {UnicodeTextBlock(u"日本語のテキストです。")},
       .unicodeAfter = u"> 日本語の\r\n> テキスト\r\n> です。"},
      {.name = "code page 65001: the ANSI text goes back as the system makes it from the quoted Unicode text",
       .codePage = 65001,
       .placement = {.settings = Settings("> ", "8", "0")},
       .before = {TextBlock("日本語のテキスト\0"s)},
       .after = {{TextBlock("> 日本語の\r\n> テキスト\0"s)}},
       .unicodeAfter = u"> 日本語の\r\n> テキスト"},
  };
}

// Gives an error text unless the run left one of the expected outcomes.
std::string Run(const Case& test, const std::string& program, const std::string& directory) {
  if (!test.problem.empty()) return test.problem;
  PlacedProgram placed;
  if (std::string error = Place(program, directory, test.placement, placed); !error.empty()) return error;
  if (!PutOnClipboard(test.before)) return "the clipboard did not take the case's contents";

  std::optional<ClipboardHold> hold;
  const bool holds = test.otherProgram == OtherProgram::kHoldsClipboard ||
                     test.otherProgram == OtherProgram::kHoldsClipboardBriefly;
  if (holds && !hold.emplace().held()) {
    return "the harness could not hold the clipboard";
  }
  StartedProgram started(placed);
  if (test.otherProgram == OtherProgram::kHoldsClipboardBriefly) {
    // The program opens the clipboard right after it made its window.
    const std::string error = started.WaitForClipboardWindow();
    ::Sleep(kBriefHoldMilliseconds);
    hold->Release();
    if (!error.empty()) return error;
  }
  if (test.otherProgram == OtherProgram::kEmptiesClipboardAfterRead) {
    if (std::string error = EmptyAfterRead(started.processId()); !error.empty()) return error;
  }
  if (std::string error = started.Finish(); !error.empty()) return error;
  hold.reset();

  if (test.unicodeAfter) {
    const UnicodeReading unicode = ReadUnicodeText();
    if (!unicode.error.empty()) return unicode.error;
    if (unicode.text != *test.unicodeAfter) return DescribeDifference(*test.unicodeAfter, unicode.text);
  }
  if (test.after.empty()) return {};
  const ClipboardReading reading = ReadClipboard();
  if (!reading.error.empty()) return reading.error;
  if (std::ranges::find(test.after, reading.contents) != test.after.end()) return {};
  return DescribeDifference(test.after.front(), reading.contents);
}

int RunCases(UINT codePage, const char* namePart) {
  if (::GetACP() != codePage) {
    std::printf("The session runs code page %u, not %u: check LC_ALL.\n", ::GetACP(), codePage);
    return EXIT_FAILURE;
  }
  const std::string harness = HarnessDirectory();
  const std::optional<std::string> sample = ReadFileBytes(harness + "sample\\Zanfo.ini");
  if (!sample) {
    std::printf("The sample settings file is missing beside the harness.\n");
    return EXIT_FAILURE;
  }
  const std::string root = std::string(kCasesDirectory) + "\\" + std::to_string(codePage);
  ::CreateDirectoryA(kCasesDirectory, nullptr);
  ::CreateDirectoryA(root.c_str(), nullptr);
  int ran = 0;
  int failed = 0;
  std::vector<Case> cases = Cases(*sample);
  for (Case& folderCase : FolderCases()) cases.push_back(std::move(folderCase));
  for (Case& fillCase : FillCases()) cases.push_back(std::move(fillCase));
  for (Case& settingsCase : SettingsFileCases()) cases.push_back(std::move(settingsCase));
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& test = cases[index];
    if (test.codePage != codePage || (namePart && test.name.find(namePart) == std::string::npos)) continue;
    ++ran;
    const std::string error = Run(test, harness + "Zanfo.exe", root + "\\" + std::to_string(index));
    std::printf("[%s] %s\n", error.empty() ? " OK " : "FAIL", test.name.c_str());
    if (!error.empty()) {
      ++failed;
      std::printf("%s%s", error.c_str(), error.back() == '\n' ? "" : "\n");
    }
  }
  std::printf("%d of %d cases passed on code page %u.\n", ran - failed, ran, codePage);
  return ran > 0 && failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace zanfo::wine

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::printf("Usage: zanfo_wine_cases CODE_PAGE [NAME_PART]\n");
    return EXIT_FAILURE;
  }
  const auto codePage = static_cast<UINT>(std::strtoul(argv[1], nullptr, 10));
  return zanfo::wine::RunCases(codePage, argc == 3 ? argv[2] : nullptr);
}
