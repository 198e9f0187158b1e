/*
 * Checks the quoting of Unicode text in two ways: fixed cases spell out the expected result, and
 * generated texts are quoted once as code-page bytes and once as UTF-8, after which the recoded
 * bytes must equal the UTF-8 result. The tests set the lead bytes with ScopedCodePage first, then
 * make a CodePage and give it to the run, either through QuoteUtf8 or through a CodePageMap of
 * their own. A run used directly goes through Transform, then QuotedLength to size the buffer,
 * then WriteQuoted; for malformed text Transform reports the outcome and malformedAt gives the
 * place.
 */
#include "core/engine/unicode_run.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "core/codepage/code_page_map.h"
#include "support/bytes.h"
#include "support/code_page.h"
#include "support/unicode_quoting.h"
#include "core/unicode/utf.h"

namespace zanfo {
namespace {

using test::SameBytes;
using test::UnicodeSettings;

struct UnicodeCase {
  const char* what;
  UnicodeSettings settings;
  std::string text;
  std::string quoted;
};

void PrintTo(const UnicodeCase& c, std::ostream* os) { *os << c.what; }

class UnicodeCases : public testing::TestWithParam<UnicodeCase> {
 protected:
  // Declared before codePage_, so the lead bytes are set before the converter is made and outlast
  // it. Both members have to name the same code page.
  test::ScopedCodePage leadBytes_{932};
  posix::IconvCodePage codePage_{"CP932"};
};

TEST_P(UnicodeCases, KeepEveryClusterAndItsWidth) {
  const test::UnicodeQuoted quoted = test::QuoteUtf8(GetParam().text, GetParam().settings, codePage_);
  // An outcome in `ended` means the run stopped early, so the text is compared only when there is
  // none.
  ASSERT_EQ(quoted.ended, std::nullopt);
  EXPECT_TRUE(SameBytes(GetParam().quoted, quoted.text)) << GetParam().what;
}

// The defaults give no wrapping, no kana conversion and CR LF line ends; a case names just the
// leading arguments it changes.
UnicodeSettings Quote(int width = -1, int kana = 0, LineEnds lineEnds = LineEnds::kCrLf) {
  return {"> ", width, static_cast<std::uint8_t>(kana), lineEnds};
}

// The width counts columns of text without the quote mark. In the worked example 10時〜12時 fills
// 1+1+2+2+1+1+2 = 10 columns; the next line holds 9 up to the blank after the emoji, and the wide
// 𠮷 would make 11, so it moves down. At width 1 the first emoji leaves an empty line behind, yet
// the second adds no further empty one. The NUL case gives its lengths, 3 and 5, because a plain
// literal would end at the NUL.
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
    UnicodeCase{"lone CR and LF end no line", Quote(), "a\rb\nc", "> a\rb\nc"},
    UnicodeCase{"LF line ends come back as LF", Quote(-1, 0, LineEnds::kLf), "a\nb\n", "> a\n> b\n> "},
    UnicodeCase{"a wrapped LF text breaks with LF", Quote(2, 0, LineEnds::kLf), "abc\n😀x",
                "> ab\n> c\n> 😀\n> x"},
    UnicodeCase{"a quote mark outside the code page", {"▶ ", -1, 0, LineEnds::kCrLf}, "a\r\nb",
                "▶ a\r\n▶ b"},
    UnicodeCase{"the empty text", Quote(), "", "> "},
    // Found by fuzz_unicode: the bytes of a cluster's held characters, taken
    // back for a shorter stand-in, stood past the end of the text.
    UnicodeCase{"a cluster taken back at the end leaves no bytes behind", Quote(), "ｶﾞ\u0301", "> ｶﾞ\u0301"}));

// Text in UTF-16, as the Windows clipboard holds it.
TEST(UnicodeRun, KeepsALoneSurrogateAsANarrowCharacter) {
  const test::ScopedCodePage leadBytes(932);
  posix::IconvCodePage codePage("CP932");
  CodePageMap map(codePage);
  // The literal is split after the surrogate because b is a hex digit and would otherwise become
  // part of the escape.
  const std::u16string text = u"a\xD800" u"b\U0001F600";
  UnicodeRun<unicode::Utf16> run(text, u"> ", LineEnds::kCrLf, map);
  QuoteSettings settings;
  // At width 2 the letter and the surrogate, one column each, fill the first line. Then b takes
  // one column and the emoji two, which makes 3, so they part as well.
  settings.lineWidth = 2;
  ASSERT_EQ(run.Transform(settings), std::nullopt);
  // The extra unit is for the terminating NUL. The quoted text has 6 + 5 + 4 = 15 units, and a
  // terminator left unwritten would show as the 'x' in the sixteenth.
  std::u16string quoted(run.QuotedLength() + 1, u'x');
  run.WriteQuoted(quoted.data());
  EXPECT_EQ(quoted, std::u16string(u"> a\xD800\r\n> b\r\n> \U0001F600\0", 16));
}

TEST(UnicodeRun, TellsWhereTextStopsBeingUtf8) {
  const test::ScopedCodePage leadBytes(932);
  posix::IconvCodePage codePage("CP932");
  CodePageMap map(codePage);
  // The offset is that of the first byte of the bad sequence, not of the byte that breaks it. The
  // texts hold a lead byte without its trail byte, a sequence cut short by the end, an encoded
  // surrogate, a value above U+10FFFF and an overlong form.
  for (const auto& [text, at] : std::vector<std::pair<std::string, std::size_t>>{
           {"ab\xC3(", 2}, {"\xE3\x81", 0}, {"a\xED\xA0\x80", 1}, {"\xF4\x90\x80\x80", 0}, {"\xC0\xAF", 0}}) {
    UnicodeRun<unicode::Utf8> run(text, "> ", LineEnds::kCrLf, map);
    EXPECT_EQ(run.Transform({}), Outcome::kMalformed) << test::Hex(text);
    EXPECT_EQ(run.malformedAt(), at) << test::Hex(text);
  }
}

// Where the code page holds every character of a text, the run over Unicode
// gives exactly what the run over the code page's bytes gives, read back.
struct Equivalence {
  // Sets the lead bytes and also seeds the random texts; iconvName must name the same code page,
  // as the expected text is recoded with it.
  std::uint32_t codePage;
  const char* iconvName;
  // Lets the even rounds run with the kana flag on; where it is false, all rounds run with it off.
  bool kanaConversion;
};

void PrintTo(const Equivalence& e, std::ostream* os) { *os << e.iconvName; }

class HeldText : public testing::TestWithParam<Equivalence> {
 protected:
  // Every character the code page holds, one code each, and line ends.
  std::vector<std::pair<std::string, std::string>> Alphabet(CodePage& codePage) {
    // CR LF is an entry of its own, so that real line ends come up often instead of only when CR
    // and LF happen to meet. NUL stays out, since the codes start at 1.
    std::vector<std::pair<std::string, std::string>> alphabet{{"\r\n", "\r\n"}, {"\r", "\r"}, {"\n", "\n"}};
    for (unsigned code = 1; code <= 0xFFFF; ++code) {
      const CodePageChar character{static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(code > 0xFF ? 2 : 1)};
      // A two-byte code counts only if its high byte is a lead byte; otherwise the two bytes would
      // be read as two characters.
      if (character.length == 2 && !IsLeadByte(static_cast<std::uint8_t>(code >> 8))) continue;
      const std::optional<char32_t> c = codePage.ToUnicode(character);
      // Where several codes decode to one character, only the code that FromUnicode gives back is
      // kept. Unicode text cannot tell the others apart, so the two sides would start from
      // different texts.
      if (!c || codePage.FromUnicode(*c) != character) continue;
      std::string bytes = character.length == 2 ? std::string{static_cast<char>(code >> 8)} : std::string();
      bytes += static_cast<char>(code & 0xFF);
      // Four bytes are the most a character takes in UTF-8; Encode returns the end of what it
      // wrote, which gives the real length.
      std::string utf8(4, '\0');
      utf8.resize(static_cast<std::size_t>(unicode::Utf8::Encode(*c, utf8.data()) - utf8.data()));
      alphabet.emplace_back(bytes, utf8);
    }
    return alphabet;
  }
};

TEST_P(HeldText, QuotesAsTheBytesWould) {
  const test::ScopedCodePage leadBytes(GetParam().codePage);
  posix::IconvCodePage codePage(GetParam().iconvName);
  const auto alphabet = Alphabet(codePage);
  std::mt19937 random(GetParam().codePage);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::string utf8;
    // Length 0 is among the draws, so the empty text is compared too.
    const int length = std::uniform_int_distribution(0, 60)(random);
    for (int i = 0; i < length; ++i) {
      // Mostly the first characters, the line ends and ASCII, which the
      // transforms treat in the most ways; now and then any other.
      const std::size_t limit = std::bernoulli_distribution(0.7)(random) ? std::min<std::size_t>(alphabet.size(), 260)
                                                                         : alphabet.size();
      // The distribution includes both its bounds, hence limit - 1. Line ends come first and codes
      // ascend, so the first 260 entries take in the 3 line ends and the single-byte characters,
      // at most 255.
      const auto& [characterBytes, characterUtf8] = alphabet[std::uniform_int_distribution<std::size_t>(0, limit - 1)(random)];
      bytes += characterBytes;
      utf8 += characterUtf8;
    }
    UnicodeSettings settings{"> ", std::uniform_int_distribution(-1, 12)(random),
                             static_cast<std::uint8_t>(GetParam().kanaConversion && round % 2 == 0)};
    const posix::Recoded expected =
        posix::Recode(test::QuoteBytes(bytes, settings), GetParam().iconvName, "UTF-8");
    // A recoding that stopped halfway would leave a shortened text to compare with.
    ASSERT_TRUE(expected.complete());
    const test::UnicodeQuoted quoted = test::QuoteUtf8(utf8, settings, codePage);
    ASSERT_EQ(quoted.ended, std::nullopt);
    ASSERT_TRUE(SameBytes(expected.text, quoted.text)) << "text " << test::Hex(bytes) << ", width "
                                                       << settings.lineWidth;
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, HeldText,
                         testing::Values(Equivalence{932, "CP932", true}, Equivalence{936, "CP936", true},
                                         Equivalence{1252, "CP1252", false}));

// A single-byte code page that holds a character for every byte: the
// stand-ins have to share their bytes with characters.
class EveryByteHeld final : public CodePage {
 public:
  // Maps as ISO-8859-1 does, byte value to equal code point, which is why the expected texts can
  // be recoded from that charset.
  CodePageChar FromUnicode(char32_t c) noexcept override {
    return c <= 0xFF ? CodePageChar{static_cast<std::uint16_t>(c), 1} : CodePageChar{};
  }
  std::optional<char32_t> ToUnicode(CodePageChar character) noexcept override {
    if (character.length != 1) return std::nullopt;
    return character.code;
  }
};

// The characters whose bytes the stand-ins borrow go through as foreign ones
// as wide as those bytes, beside a truly foreign one: the result is still
// what the bytes would give.
TEST(UnicodeRun, TakesCharactersThatLookLikeStandInsForThemselves) {
  const test::ScopedCodePage leadBytes(1252);
  EveryByteHeld codePage;
  CodePageMap map(codePage);
  const std::string bytes = std::string("ab") + map.narrowStandIn() + "cd" + map.wideStandIn()[0] + "e" +
                            map.narrowStandIn() + map.narrowStandIn() + "f";
  std::string utf8;
  // The cast to an unsigned byte keeps values from 0x80 up from turning negative where char is
  // signed.
  for (const char byte : bytes) {
    std::array<char, unicode::Utf8::kMaxUnits> units{};
    utf8.append(units.data(), unicode::Utf8::Encode(static_cast<std::uint8_t>(byte), units.data()));
  }
  // The text is 10 bytes long: the small widths move the breaks across the borrowed bytes, and 100
  // leaves it on one line.
  for (const int width : {1, 2, 3, 4, 5, 6, 100}) {
    const UnicodeSettings settings = Quote(width);
    const posix::Recoded expected = posix::Recode(test::QuoteBytes(bytes, settings), "ISO-8859-1", "UTF-8");
    ASSERT_TRUE(expected.complete());
    EXPECT_TRUE(SameBytes(expected.text, test::QuoteUtf8(utf8, settings, codePage).text)) << "width " << width;
  }
  // Neither side wraps here, one having no width and the other 100 columns for a far shorter text,
  // so the foreign character can simply be appended to the expected result.
  const std::string unwrapped = posix::Recode(test::QuoteBytes(bytes, Quote()), "ISO-8859-1", "UTF-8").text;
  EXPECT_TRUE(SameBytes(unwrapped + "あ", test::QuoteUtf8(utf8 + "あ", Quote(100), codePage).text));
}

}  // namespace
}  // namespace zanfo
