/*
 * Feeds a case through the engine as UTF-8, as UTF-16 and as code page 932 bytes, each time cut
 * into pieces at many places, and compares the output with the expected text. Cases are written in
 * UTF-8, so two of the tests first convert both the text and the expected output to their own
 * form. Cuts are counted in units of that form and so also fall inside characters. The byte test
 * skips cases its form cannot express.
 */
#include "fill/filled_lines.h"

#include <array>
#include <string>
#include <vector>

#include "core/unicode/utf.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "support/bytes.h"

namespace zanfo::test {

// Each bit of `keys` switches on one flag; the kana flag stays 0, and a case that needs it sets it
// on the result.
UnicodeSettings Fill(int width, int keys, std::string_view quoteMark, LineRules lines) {
  UnicodeSettings settings{quoteMark, width, 0, lines};
  settings.lineBreakFlag = (keys & kRules) != 0 ? 1 : 0;
  settings.quoteContinuationFlag = (keys & kContinuation) != 0 ? 1 : 0;
  settings.paragraphReflowFlag = (keys & kReflow) != 0 ? 1 : 0;
  settings.hangingPunctuationFlag = (keys & kHanging) != 0 ? 1 : 0;
  return settings;
}

namespace {

// Built on the first call and then shared, since a test quotes its case once for each cut.
CodePage& CodePage932() {
  static posix::IconvCodePage codePage(932, "CP932");
  return codePage;
}

std::u16string Utf16Of(std::string_view utf8) {
  std::u16string text;
  for (const char* at = utf8.data(); at != utf8.data() + utf8.size();) {
    const unicode::Decoded decoded = unicode::Utf8::Decode(at, utf8.data() + utf8.size());
    // Two units are room for any code point: 😀 is four bytes of UTF-8 and a surrogate pair here.
    // Encode returns the end of what it wrote, which closes the range to append.
    std::array<char16_t, 2> units{};
    text.append(units.data(), unicode::Utf16::Encode(decoded.codePoint, units.data()));
    at += decoded.units;
  }
  return text;
}

// Every way to cut `length` units into two pieces, and into three when the
// text is short.
std::vector<Cuts> AllCuts(std::size_t length) {
  // Pairs of cuts grow with the square of the length: 40 units give 861 pairs, while 41 units, cut
  // once, give 42 runs.
  constexpr std::size_t kShort = 40;
  std::vector<Cuts> cuts;
  for (std::size_t first = 0; first <= length; ++first) {
    if (length > kShort) {
      cuts.push_back({first});
      continue;
    }
    // Starting at `first` lets both cuts fall together, which leaves an empty piece in the middle.
    for (std::size_t second = first; second <= length; ++second) cuts.push_back({first, second});
  }
  return cuts;
}

TEST_P(FilledLines, InUtf8CutAnywhere) {
  const FillCase& c = GetParam();
  for (const Cuts& cuts : AllCuts(c.text.size())) {
    ASSERT_TRUE(SameBytes(c.filled, QuoteUtf8(c.text, c.settings, CodePage932(), cuts)))
        << c.what << ", cut at " << testing::PrintToString(cuts);
  }
}

TEST_P(FilledLines, InUtf16CutAnywhere) {
  const FillCase& c = GetParam();
  const std::u16string text = Utf16Of(c.text);
  const std::u16string filled = Utf16Of(c.filled);
  for (const Cuts& cuts : AllCuts(text.size())) {
    ASSERT_TRUE(QuoteUtf16(text, c.settings, CodePage932(), cuts) == filled)
        << c.what << ", cut at " << testing::PrintToString(cuts);
  }
}

// The byte run reads each character of the code page as what it stands
// for, and writes its bytes back, with the engine of either form.
TEST_P(FilledLines, InCodePageBytesCutAnywhere) {
  const FillCase& c = GetParam();
  const posix::Recoded text = posix::Recode(c.text, "UTF-8", "CP932");
  const posix::Recoded filled = posix::Recode(c.filled, "UTF-8", "CP932");
  const posix::Recoded quoteMark = posix::Recode(c.settings.quoteMark, "UTF-8", "CP932");
  // An emoji, for one, has no code in page 932, so such a case has no byte form to compare.
  if (!text.complete() || !quoteMark.complete()) GTEST_SKIP() << "code page 932 cannot hold the text";
  if (c.settings.lines.lineEnds != LineEnds::kCrLf) GTEST_SKIP() << "the byte run ends lines with CR LF alone";
  UnicodeSettings settings = c.settings;
  settings.quoteMark = quoteMark.text;
  // These are byte positions, so a cut may part a lead byte from its trail byte.
  for (const Cuts& cuts : AllCuts(text.text.size())) {
    ASSERT_TRUE(SameBytes(filled.text, QuoteBytes(text.text, settings, CodePage932(), cuts)))
        << c.what << ", cut at " << testing::PrintToString(cuts);
    ASSERT_TRUE(SameBytes(filled.text, QuoteWidenedBytes(text.text, settings, CodePage932(), cuts)))
        << c.what << ", widened, cut at " << testing::PrintToString(cuts);
  }
}

}  // namespace

}  // namespace zanfo::test
