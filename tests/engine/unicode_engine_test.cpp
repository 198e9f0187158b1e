#include "core/engine/unicode_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/unicode/utf.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "support/bytes.h"
#include "support/hex.h"
#include "support/unicode_quoting.h"

namespace zanfo {
namespace {

using test::SameBytes;
using test::UnicodeSettings;

constexpr LineRules kLinux{LineEnds::kLfOrCrLf, false};
constexpr LineRules kUnixText{LineEnds::kLfOrCrLf, true};

struct UnicodeCase {
  const char* what;
  UnicodeSettings settings;
  std::string text;
  std::string quoted;
};

void PrintTo(const UnicodeCase& c, std::ostream* os) { *os << c.what; }

UnicodeSettings Quote(int width = -1, int kana = 0, LineRules lines = {}) {
  return {"> ", width, static_cast<std::uint8_t>(kana), lines};
}

// Every way to cut `length` units into pieces at one or two places.
std::vector<test::Cuts> EveryCut(std::size_t length) {
  std::vector<test::Cuts> cuts;
  for (std::size_t first = 0; first <= length; ++first) {
    for (std::size_t second = first; second <= length; ++second) cuts.push_back({first, second});
  }
  return cuts;
}

class UnicodeCases : public testing::TestWithParam<UnicodeCase> {
 protected:
  posix::IconvCodePage codePage_{932, "CP932"};
};

TEST_P(UnicodeCases, KeepEveryClusterAndItsWidth) {
  EXPECT_TRUE(SameBytes(GetParam().quoted, test::QuoteUtf8(GetParam().text, GetParam().settings, codePage_)))
      << GetParam().what;
}

// A piece may end anywhere: inside a character, a cluster, a CR LF, or
// between a kana and its sound mark.
TEST_P(UnicodeCases, GiveTheSameInPiecesCutAnywhere) {
  const std::string& text = GetParam().text;
  for (const test::Cuts& cuts : EveryCut(text.size())) {
    ASSERT_TRUE(SameBytes(GetParam().quoted, test::QuoteUtf8(text, GetParam().settings, codePage_, cuts)))
        << GetParam().what << ", cut at " << cuts[0] << " and " << cuts[1];
  }
}

INSTANTIATE_TEST_SUITE_P(CodePage932, UnicodeCases, testing::Values(
    UnicodeCase{"the worked example", Quote(10), "10時〜12時 café 😀 𠮷野家",
                "> 10時〜12時\r\n>  café 😀 \r\n> 𠮷野家"},
    UnicodeCase{"kana with sound marks combine", Quote(-1, 1), "ｶﾞｷﾞｸ ﾊﾟ", "> ガギク パ"},
    UnicodeCase{"a held kana and its mark may be wrapped apart", Quote(2), "aｶﾞ", "> aｶ\r\n> ﾞ"},
    UnicodeCase{"a combining mark makes its letter foreign", Quote(2), "ae\u0301b", "> ae\u0301\r\n> b"},
    UnicodeCase{"a family of emoji is one wide cluster", Quote(3), "a👨‍👩‍👧b",
                "> a👨‍👩‍👧\r\n> b"},
    UnicodeCase{"a flag is two columns", Quote(3), "ab🇯🇵", "> ab\r\n> 🇯🇵"},
    UnicodeCase{"a lone regional indicator is one", Quote(3), "ab🇯c", "> ab🇯\r\n> c"},
    UnicodeCase{"emoji presentation makes two columns", Quote(3), "ab☺\uFE0F", "> ab\r\n> ☺\uFE0F"},
    UnicodeCase{"at width 1 a wide cluster takes a line of its own", Quote(1), "😀😀",
                "> \r\n> 😀\r\n> 😀"},
    UnicodeCase{"Hangul is wide", Quote(3), "한국", "> 한\r\n> 국"},
    UnicodeCase{"look-alikes are kept", Quote(), "¥〜−", "> ¥〜−"},
    UnicodeCase{"a NUL goes through", Quote(), std::string("a\0b", 3), std::string("> a\0b", 5)},
    UnicodeCase{"lone CR and LF end no line on Windows", Quote(), "a\rb\nc", "> a\rb\nc"},
    UnicodeCase{"a quote mark outside the code page", {"▶ ", -1, 0, {}}, "a\r\nb", "▶ a\r\n▶ b"},
    UnicodeCase{"the empty text", Quote(), "", "> "},
    UnicodeCase{"a kana, a mark and a combining mark", Quote(), "ｶﾞ\u0301", "> ｶﾞ\u0301"},
    UnicodeCase{"a kana converted at the very end", Quote(-1, 1), "aｶ", "> aカ"},
    // After a line end, a line of characters that are each a cluster of
    // their own is read and wrapped at once; cut, it goes cluster by cluster.
    UnicodeCase{"a line read at once wraps as its characters would", Quote(6), "x\r\nabc日本語defghij",
                "> x\r\n> abc日\r\n> 本語de\r\n> fghij"},
    UnicodeCase{"a line read at once: a wide character alone at width 1", Quote(1), "x\r\n日本",
                "> x\r\n> \r\n> 日\r\n> 本"},
    UnicodeCase{"a line read at once converts its kana first", Quote(4, 1), "x\r\nｶﾞｷﾞｸ", "> x\r\n> ガギ\r\n> ク"},
    // Linux text: LF and CR LF both end lines, each kept as it was.
    UnicodeCase{"LF and CR LF in one text", Quote(-1, 0, kLinux), "one\ntwo\nthree\r\n",
                "> one\n> two\n> three\r\n> "},
    UnicodeCase{"a lone CR is a character in Linux text", Quote(-1, 0, kLinux), "a\rb\n", "> a\rb\n> "},
    UnicodeCase{"a break ends its line as the last line end did", Quote(2, 0, kLinux), "abc\r\nabc\nabc",
                "> ab\n> c\r\n> ab\r\n> c\n> ab\n> c"},
    UnicodeCase{"a final line end ends the last line", Quote(-1, 0, kUnixText), "a\n\nb\r\n", "> a\n> \n> b\r\n"},
    UnicodeCase{"the empty text of a Unix file", Quote(-1, 0, kUnixText), "", "> "},
    UnicodeCase{"a byte-order mark stays in front", Quote(-1, 0, kLinux), "\uFEFFa\nb", "\uFEFF> a\n> b"},
    UnicodeCase{"a byte-order mark takes no column", Quote(1, 0, kLinux), "\uFEFFab", "\uFEFF> a\n> b"},
    // A byte that begins no UTF-8 character passes through, 1 column wide.
    UnicodeCase{"bytes that are not UTF-8 come back unchanged", Quote(2, 0, kLinux), "ok\xFF\xE3\x81\n\xC0\xAF",
                "> ok\n> \xFF\xE3\n> \x81\n> \xC0\xAF"},
    UnicodeCase{"a sequence cut short at the end", Quote(-1, 0, kLinux), "a\xF0\x9F\x98", "> a\xF0\x9F\x98"},
    UnicodeCase{"a surrogate in UTF-8 is three bytes", Quote(-1, 0, kLinux), "\xED\xA0\x80", "> \xED\xA0\x80"}));

// Text in UTF-16, as the Windows clipboard holds it.
TEST(UnicodeEngine, KeepsALoneSurrogateAsANarrowCharacter) {
  posix::IconvCodePage codePage(932, "CP932");
  const std::u16string text = u"a\xD800" u"b\U0001F600";
  const std::u16string expected = u"> a\xD800\r\n> b\r\n> \U0001F600";
  EXPECT_EQ(test::QuoteUtf16(text, Quote(2), codePage), expected);
  for (const test::Cuts& cuts : EveryCut(text.size())) {
    ASSERT_EQ(test::QuoteUtf16(text, Quote(2), codePage, cuts), expected) << cuts[0] << ", " << cuts[1];
  }
}

// Half-width katakana in Unicode text are converted whatever the code page:
// on code page 1252 they are foreign, and its letters, whose bytes are
// those of the kana on code page 932, stay as they are.
TEST(UnicodeEngine, ConvertsHalfwidthKanaOnEveryCodePage) {
  posix::IconvCodePage codePage(1252, "CP1252");
  EXPECT_EQ(test::QuoteUtf8("Àß ｶﾞｷﾟ", Quote(-1, 1), codePage), "> Àß ガキ゜");
  EXPECT_EQ(test::QuoteUtf8("ﾃﾞｽ", Quote(3, 1), codePage), "> デ\r\n> ス");
}

// Where the code page holds every character of a text, the engine gives
// exactly what the run over the code page's bytes gives, read back.
struct Equivalence {
  std::uint32_t codePage;
  const char* iconvName;
  bool kanaConversion;
};

void PrintTo(const Equivalence& e, std::ostream* os) { *os << e.iconvName; }

class HeldText : public testing::TestWithParam<Equivalence> {
 protected:
  // Every character the code page holds, one code each, and line ends.
  static std::vector<std::pair<std::string, std::string>> Alphabet(CodePage& codePage) {
    std::vector<std::pair<std::string, std::string>> alphabet{{"\r\n", "\r\n"}, {"\r", "\r"}, {"\n", "\n"}};
    for (unsigned code = 1; code <= 0xFFFF; ++code) {
      const CodePageChar character{static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(code > 0xFF ? 2 : 1)};
      if (character.length == 2 && !codePage.leadBytes()[code >> 8]) continue;
      if (character.length == 1 && codePage.leadBytes()[code]) continue;
      const std::optional<char32_t> c = codePage.ToUnicode(character);
      if (!c || codePage.FromUnicode(*c) != character) continue;
      std::string bytes = character.length == 2 ? std::string{static_cast<char>(code >> 8)} : std::string();
      bytes += static_cast<char>(code & 0xFF);
      std::string utf8(4, '\0');
      utf8.resize(static_cast<std::size_t>(unicode::Utf8::Encode(*c, utf8.data()) - utf8.data()));
      alphabet.emplace_back(bytes, utf8);
    }
    return alphabet;
  }
};

TEST_P(HeldText, QuotesAsTheBytesWould) {
  posix::IconvCodePage codePage(GetParam().codePage, GetParam().iconvName);
  const auto alphabet = Alphabet(codePage);
  std::mt19937 random(GetParam().codePage);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::string utf8;
    const int length = std::uniform_int_distribution(0, 60)(random);
    for (int i = 0; i < length; ++i) {
      // Mostly the first characters, the line ends and ASCII, which the
      // transforms treat in the most ways; now and then any other.
      const std::size_t limit = std::bernoulli_distribution(0.7)(random) ? std::min<std::size_t>(alphabet.size(), 260)
                                                                         : alphabet.size();
      const auto& [characterBytes, characterUtf8] = alphabet[std::uniform_int_distribution<std::size_t>(0, limit - 1)(random)];
      bytes += characterBytes;
      utf8 += characterUtf8;
    }
    UnicodeSettings settings{"> ", std::uniform_int_distribution(-1, 12)(random),
                             static_cast<std::uint8_t>(GetParam().kanaConversion && round % 2 == 0)};
    const posix::Recoded expected =
        posix::Recode(test::QuoteBytes(bytes, settings, codePage), GetParam().iconvName, "UTF-8");
    ASSERT_TRUE(expected.complete());
    const test::Cuts cuts{std::uniform_int_distribution<std::size_t>(0, utf8.size())(random)};
    ASSERT_TRUE(SameBytes(expected.text, test::QuoteUtf8(utf8, settings, codePage, cuts)))
        << "text " << test::Hex(bytes) << ", width " << settings.lineWidth;
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, HeldText,
                         testing::Values(Equivalence{932, "CP932", true}, Equivalence{936, "CP936", true},
                                         Equivalence{1252, "CP1252", false}));

}  // namespace
}  // namespace zanfo
