// Which of the clipboard's texts a run quotes, in which code page: the one of
// the clipboard's locale, or the system's, which may be UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "run/run_fixture.h"
#include "support/bytes.h"

namespace zanfo {
namespace {

using test::SettingsFile;

using Block = std::string;

// The locales of the cases, and the ANSI code pages Windows gives them.
constexpr std::uint32_t kEnglish = 0x0409;   // 1252
constexpr std::uint32_t kJapanese = 0x0411;  // 932
constexpr std::uint32_t kHindi = 0x0439;     // none: Unicode only

struct CodePageCase {
  const char* what;
  std::uint32_t systemCodePage;
  std::string settings;
  std::optional<std::uint32_t> locale;
  Block ansi;
  std::optional<std::u16string> unicode;
  Outcome outcome;
  // What the clipboard holds afterwards; none for a format it lacks.
  std::optional<Block> ansiAfter = std::nullopt;
  std::optional<std::u16string> unicodeAfter = std::nullopt;
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.what; }

// A Unicode text block as the run writes it: the text and its NUL.
std::u16string Terminated(std::u16string_view text) { return std::u16string(text) + u'\0'; }

class CodePages : public testing::TestWithParam<CodePageCase>, protected test::RunFixture {};

// The locale is the old text's, and stays with the new one.
TEST_P(CodePages, DecideWhichTextIsQuotedAndHow) {
  const CodePageCase& c = GetParam();
  clipboard.SetSystemCodePage(c.systemCodePage);
  WriteSettings(c.settings);
  clipboard.PutText(c.ansi);
  if (c.unicode) clipboard.PutUnicodeText(*c.unicode);
  if (c.locale) clipboard.PutLocale(*c.locale);
  EXPECT_EQ(RunOnce(), c.outcome);
  const std::optional<Block> ansi = clipboard.TextBlock();
  EXPECT_EQ(ansi.has_value(), c.ansiAfter.has_value());
  if (ansi && c.ansiAfter) {
    EXPECT_TRUE(test::SameBytes(*c.ansiAfter, *ansi));
  }
  EXPECT_EQ(clipboard.UnicodeTextBlock(), c.unicodeAfter);
  const std::optional<Block> locale = clipboard.LocaleBlock();
  EXPECT_EQ(locale, c.locale ? std::optional(Block(reinterpret_cast<const char*>(&*c.locale), 4)) : std::nullopt);
}

// A Shift-JIS quote mark: ＞ and §, which code page 1252 holds as 0xA7.
const std::string kFullwidthMark = "\x81\x84 ";
const std::string kSectionMark = "\x81\x98 ";

INSTANTIATE_TEST_SUITE_P(Locales, CodePages, testing::Values(
    // The system made the ANSI text in code page 1252 from the Unicode text
    // that a program copied: the two read the same there, and its letters
    // are no half-width kana.
    CodePageCase{"a text copied under English on code page 932 is quoted in 1252", 932, SettingsFile("> ", 0, 1),
                 kEnglish, Block("caf\xE9 \xC0\xDF d\xE9j\xE0 vu\0", 16), u"café Àß déjà vu", Outcome::kQuoted,
                 Block("> caf\xE9 \xC0\xDF d\xE9j\xE0 vu\0\0\0\0\0", 22)},
    // A program wrote Japanese bytes under English: every program reads them
    // in 1252, and they come back as they were.
    CodePageCase{"Japanese bytes under English keep their bytes", 932, SettingsFile("> ", 0, 0), kEnglish,
                 Block("\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\0", 9), u"“ú–{Œê‚Ì", Outcome::kQuoted,
                 Block("> \x93\xFA\x96\x7B\x8C\xEA\x82\xCC\0\0\0\0\0", 15)},
    CodePageCase{"a Japanese text on code page 1252 has its kana converted", 1252, SettingsFile("> ", 0, 1),
                 kJapanese, Block("\xB6\xDE\0", 3), u"ｶﾞ", Outcome::kQuoted, Block("> \x83\x4B\0\0\0\0\0", 9)},
    CodePageCase{"a locale without a code page of its own leaves the system's", 932, SettingsFile("> ", 0, 1), kHindi,
                 Block("\xB6\xDE\0", 3), u"ｶﾞ", Outcome::kQuoted, Block("> \x83\x4B\0\0\0\0\0", 9)},
    CodePageCase{"the quote mark is written in the text's code page", 932, SettingsFile(kSectionMark, 0, 0),
                 kEnglish, Block("caf\xE9\0", 5), u"café", Outcome::kQuoted, Block("\xA7 caf\xE9\0\0\0\0\0", 11)},
    CodePageCase{"a quote mark the text's code page lacks quotes the Unicode text", 932,
                 SettingsFile(kFullwidthMark, 0, 0), kEnglish, Block("caf\xE9\0", 5), u"café", Outcome::kQuoted,
                 std::nullopt, Terminated(u"＞ café")},
    // 0x81 stands for no character of code page 1252: the ANSI text is the
    // original, and the quote mark cannot go into it.
    CodePageCase{"a quote mark the original ANSI text's code page lacks leaves it", 932,
                 SettingsFile(kFullwidthMark, 0, 0), kEnglish, Block("caf\x81\0", 5), u"caf\uFFFD",
                 Outcome::kMalformed, Block("caf\x81\0", 5), u"caf\uFFFD"},
    // A UTF-8 settings file's quote mark is text: written in the code page
    // where it holds the mark, else on the Unicode text.
    CodePageCase{"a UTF-8 file's quote mark goes into the ANSI text where the code page holds it", 932,
                 "引用符=\"＞ \"\n", std::nullopt, Block("abc\0", 4), u"abc", Outcome::kQuoted,
                 Block("\x81\x84 abc\0\0\0\0\0\0\0", 13)},
    CodePageCase{"a UTF-8 file's emoji quote mark quotes the Unicode text", 932, "引用符=\"😀 \"\n", std::nullopt,
                 Block("abc\0", 4), u"abc", Outcome::kQuoted, std::nullopt, Terminated(u"😀 abc")}));

// On a UTF-8 code page the text is Unicode text: the bytes of the ANSI text
// would split characters. Every character but ASCII counts as one the code
// page lacks: 2 columns when it looks wide, else 1.
INSTANTIATE_TEST_SUITE_P(Utf8, CodePages, testing::Values(
    CodePageCase{"characters stay whole and kana convert", 65001, SettingsFile("> ", 8, 1), std::nullopt,
                 Block("日本語のテキストです。ｶﾞｷﾞ café"), u"日本語のテキストです。ｶﾞｷﾞ café", Outcome::kQuoted,
                 std::nullopt, Terminated(u"> 日本語の\r\n> テキスト\r\n> です。ガ\r\n> ギ café")},
    CodePageCase{"half-width kana count 1 column", 65001, SettingsFile("> ", 8, 0), std::nullopt,
                 Block("です。ｶﾞｷﾞ café"), u"です。ｶﾞｷﾞ café", Outcome::kQuoted, std::nullopt,
                 Terminated(u"> です。ｶﾞｷﾞ\r\n>  café")},
    CodePageCase{"lines break by the rules between Japanese characters", 65001,
                 SettingsFile("> ", 8, 0) + test::kLineBreakKey + "=\"1\"\r\n", std::nullopt,
                 Block("日本語のテキストです。"), u"日本語のテキストです。", Outcome::kQuoted, std::nullopt,
                 Terminated(u"> 日本語の\r\n> テキスト\r\n> です。")},
    // Shift-JIS keys, and the quote mark in UTF-8, the system's code page.
    CodePageCase{"a quote mark that is no Shift-JIS but UTF-8 is UTF-8", 65001, SettingsFile("\xEF\xBC\x9E ", 0, 0),
                 std::nullopt, Block("abc"), u"abc", Outcome::kQuoted, std::nullopt, Terminated(u"＞ abc")},
    CodePageCase{"a Shift-JIS file's quote mark is Shift-JIS", 65001, SettingsFile("\x81\x84\x81\x9F ", 0, 0),
                 std::nullopt, Block("abc"), u"abc", Outcome::kQuoted, std::nullopt, Terminated(u"＞◆ abc")},
    CodePageCase{"a UTF-8 file's quote mark is UTF-8", 65001, "引用符=\"▶ \"\r\n", std::nullopt, Block("abc"), u"abc",
                 Outcome::kQuoted, std::nullopt, Terminated(u"▶ abc")},
    // 今日は天気 in Shift-JIS under a locale without a code page of its own:
    // the system reads the bytes as UTF-8, and puts U+FFFD for what is none.
    CodePageCase{"Shift-JIS bytes beside the system's lossy copy stay as they are", 65001, SettingsFile("> ", 0, 0),
                 kHindi, Block("\x8D\xA1\x93\xFA\x82\xCD\x93\x56\x8B\x43\0", 11),
                 u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\u0353V\uFFFD" u"C", Outcome::kMalformed,
                 Block("\x8D\xA1\x93\xFA\x82\xCD\x93\x56\x8B\x43\0", 11),
                 u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\u0353V\uFFFD" u"C"},
    CodePageCase{"bytes that are no UTF-8 beside another Unicode text: the Unicode text is quoted", 65001,
                 SettingsFile("> ", 0, 0), std::nullopt, Block("\xFF\0", 2), u"xyz", Outcome::kQuoted, std::nullopt,
                 Terminated(u"> xyz")},
    CodePageCase{"a locale's code page that is not UTF-8 takes the ANSI text", 65001, SettingsFile("> ", 0, 1),
                 kJapanese, Block("\xB6\xDE\0", 3), u"ｶﾞ", Outcome::kQuoted, Block("> \x83\x4B\0\0\0\0\0", 9)},
    CodePageCase{"without the Unicode text the clipboard stays", 65001, SettingsFile("> ", 0, 0), std::nullopt,
                 Block("café"), std::nullopt, Outcome::kClipboardUnavailable, Block("café")}));

}  // namespace
}  // namespace zanfo
