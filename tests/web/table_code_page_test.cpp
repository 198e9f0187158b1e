// The settings page's code page 932 answers every question as glibc's iconv,
// which zanfo on Linux asks, answers it: else the page would show a text
// wrapped otherwise than zanfo wraps it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/iconv_code_page.h"
#include "platform/web/table_code_page.h"

namespace zanfo::web {
namespace {

// Limits the report, not the check: one difference is enough to leave the list non-empty and fail
// the test.
constexpr std::size_t kShownDifferences = 5;

// Puts the same questions to the page's table and to iconv, with iconv's answer as the expected
// one.
class TableCodePageTest : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps googletest from running the test body, so nothing is compared
  // with a converter that did not open.
  void SetUp() override { ASSERT_TRUE(iconv_.ok()) << "iconv does not know CP932"; }

  TableCodePage table_;
  posix::IconvCodePage iconv_{kShiftJisCodePage, "CP932"};
};

// Digits are not padded: U+00E9 is shown as U+E9.
std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

std::string Shown(std::optional<char32_t> c) { return c ? "U+" + Hex(static_cast<std::uint32_t>(*c)) : "none"; }

TEST_F(TableCodePageTest, LeadBytesAreThePlatforms) { EXPECT_EQ(table_.leadBytes(), iconv_.leadBytes()); }

TEST_F(TableCodePageTest, EveryByteAndPairReadsAsIconvReadsIt) {
  std::vector<CodePageChar> characters;
  // All 256 bytes are asked, lead bytes among them: where one side gives none, the other must too.
  for (unsigned byte = 0; byte <= 0xFF; ++byte) characters.push_back({static_cast<std::uint16_t>(byte), 1});
  // These are 32,768 two-byte codes, whether or not they stand for a character. The counter is
  // wider than 16 bits, as a 16-bit one would wrap at 0xFFFF and never end the loop.
  for (unsigned code = 0x8000; code <= 0xFFFF; ++code) characters.push_back({static_cast<std::uint16_t>(code), 2});
  std::vector<std::string> differences;
  for (const CodePageChar character : characters) {
    const std::optional<char32_t> ours = table_.ToUnicode(character);
    const std::optional<char32_t> theirs = iconv_.ToUnicode(character);
    if (ours != theirs && differences.size() < kShownDifferences) {
      differences.push_back(Hex(character.code) + ": " + Shown(ours) + ", iconv " + Shown(theirs));
    }
  }
  EXPECT_EQ(differences, std::vector<std::string>{});
}

TEST_F(TableCodePageTest, EveryCharacterConvertsAsIconvConvertsIt) {
  std::vector<std::string> differences;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are no characters, so neither side is asked about them.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const CodePageChar ours = table_.FromUnicode(c);
    const CodePageChar theirs = iconv_.FromUnicode(c);
    // Characters that the code page lacks are compared as well, so both sides must also answer
    // alike when there is no exact counterpart.
    if (ours != theirs && differences.size() < kShownDifferences) {
      differences.push_back("U+" + Hex(static_cast<std::uint32_t>(c)) + ": " + Hex(ours.code) + "/" +
                            std::to_string(ours.length) + ", iconv " + Hex(theirs.code) + "/" +
                            std::to_string(theirs.length));
    }
  }
  EXPECT_EQ(differences, std::vector<std::string>{});
}

}  // namespace
}  // namespace zanfo::web
