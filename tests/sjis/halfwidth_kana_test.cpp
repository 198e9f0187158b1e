/*
 * Runs ConvertHalfwidthKana on short byte strings and compares the full-width result byte for
 * byte. Convert is the common path: it checks for a zero return and an unchanged source, then
 * hands back the text, by default with the lead bytes of code page 932. The table covers sound
 * marks and double-byte characters; the later tests change the lead bytes or sweep the kana block.
 */
#include "core/engine/halfwidth_kana.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/bytes.h"

namespace zanfo {
namespace {

using test::SameBytes;

const LeadByteSet kJapanese = LeadBytesOf(932, nullptr);

// Copies the view to get a terminated string. Input and result both end at the first NUL, so cases
// can't contain one.
std::string Convert(std::string_view text, const LeadByteSet& leadBytes = kJapanese) {
  const std::string source(text);
  Text result;
  EXPECT_EQ(ConvertHalfwidthKana(result, source.c_str(), leadBytes), 0);
  EXPECT_TRUE(SameBytes(text, source)) << "the source text was changed";
  return result.get();
}

struct ConversionCase {
  const char* what;
  std::string_view in;
  std::string_view out;
};

class ConvertHalfwidthKanaOn932 : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertHalfwidthKanaOn932, GivesTheFullWidthText) {
  EXPECT_TRUE(SameBytes(GetParam().out, Convert(GetParam().in))) << GetParam().what;
}

// A mark that combines replaces two kana bytes with one character: 0xB6 alone gives 83 4A, with
// 0xDE it gives 83 4B. Otherwise the mark becomes a character of its own, 81 4A or 81 4B. Literals
// are split before a letter such as "a", which would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertHalfwidthKanaOn932, testing::Values(
    ConversionCase{"empty", "", ""},
    ConversionCase{"other single bytes", "Ab 1\r\n\r\x0a\x80\xA0\xFD\xFE\xFF", "Ab 1\r\n\r\x0a\x80\xA0\xFD\xFE\xFF"},
    ConversionCase{"double-byte with kana-range trail", "\x82\xA0\x83\xDE\x81\xDF", "\x82\xA0\x83\xDE\x81\xDF"},
    ConversionCase{"punctuation and long vowel", "\xA1\xA2\xA3\xA4\xA5\xB0",
                   "\x81\x42\x81\x75\x81\x76\x81\x41\x81\x45\x81\x5B"},
    ConversionCase{"kana without marks", "\xB1\xB2\xDD", "\x83\x41\x83\x43\x83\x93"},
    ConversionCase{"kana before a letter", "\xB6x", "\x83\x4Ax"},
    ConversionCase{"voiced", "\xB6\xDE", "\x83\x4B"},
    ConversionCase{"voiced vu", "\xB3\xDE", "\x83\x94"},
    ConversionCase{"voiced and semi-voiced ha", "\xCA\xDE\xCA\xDF", "\x83\x6F\x83\x70"},
    ConversionCase{"semi-voiced ho", "\xCE\xDF", "\x83\x7C"},
    ConversionCase{"vowel does not take the mark", "\xB1\xDE", "\x83\x41\x81\x4A"},
    ConversionCase{"wa does not take the mark", "\xDC\xDE", "\x83\x8F\x81\x4A"},
    ConversionCase{"ka does not take the semi-voiced mark", "\xB6\xDF", "\x83\x4A\x81\x4B"},
    ConversionCase{"only one mark combines", "\xB6\xDE\xDE", "\x83\x4B\x81\x4A"},
    ConversionCase{"marks alone", "\xDE" "a\xDF", "\x81\x4A" "a\x81\x4B"},
    ConversionCase{"mark after a double-byte character", "\x82\xA0\xDE", "\x82\xA0\x81\x4A"},
    ConversionCase{"lead byte before the terminator", "\xB6\x83", "\x83\x4A\x83"}));

TEST(ConvertHalfwidthKana, FollowsTheLeadBytesItIsGiven) {
  EXPECT_TRUE(SameBytes("\x83\x5E\x83\x5F", Convert("\xC0\xC0\xDE", LeadBytesOf(1252, nullptr))));
  for (const std::uint32_t codePage : {936u, 949u, 950u}) {
    // Here 0xB6 and 0xC0 are lead bytes that take 0xDE and 0x41 as trails, and the final 0xA1 is a
    // lead byte without one, so nothing is converted.
    EXPECT_TRUE(SameBytes("\xB6\xDE\xC0\x41\xA1", Convert("\xB6\xDE\xC0\x41\xA1", LeadBytesOf(codePage, nullptr))))
        << codePage;
  }
}

TEST(ConvertHalfwidthKana, EveryKanaAloneBecomesTwoBytes) {
  // 63 kana must give 126 bytes; a joined pair would make the result two bytes shorter.
  std::string kana;
  for (int byte = 0xA1; byte <= 0xDF; ++byte) kana += static_cast<char>(byte);
  // No two neighbours in byte order combine: ﾝﾞ and ﾞﾟ have no joint form.
  EXPECT_EQ(Convert(kana).size(), 2 * kana.size());
}

}  // namespace
}  // namespace zanfo
