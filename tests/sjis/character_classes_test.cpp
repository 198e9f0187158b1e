/*
 * Checks which lead bytes LeadBytesOf sets for a code page number, and how single bytes and byte
 * pairs are classed and joined. LeadBytes lists a set in ascending order and Ranges folds that
 * list into runs, so a whole set compares against a few pairs. The callback argument stands in for
 * the platform: it fails the test, describes a page, knows nothing or is null.
 */
#include "core/codepage/character_classes.h"

#include <gtest/gtest.h>

#include <vector>


namespace zanfo {
namespace {

std::vector<unsigned> LeadBytes(const LeadByteSet& set) {
  std::vector<unsigned> bytes;
  for (unsigned byte = 0; byte < set.size(); ++byte) {
    if (set[byte]) bytes.push_back(byte);
  }
  return bytes;
}

// The byte ranges of a set, as "first-last" pairs.
std::vector<std::pair<unsigned, unsigned>> Ranges(const LeadByteSet& set) {
  std::vector<std::pair<unsigned, unsigned>> ranges;
  for (const unsigned byte : LeadBytes(set)) {
    // Relies on ascending input: a byte one past the last run extends it, any other opens a new
    // run. After 0x9F only 0xA0 would extend, so 0xE0 starts a second pair.
    if (!ranges.empty() && ranges.back().second + 1 == byte) {
      ranges.back().second = byte;
    } else {
      ranges.emplace_back(byte, byte);
    }
  }
  return ranges;
}

// Passed where the ranges must come without a query; a call fails the test, yet returns an empty
// answer so the remaining checks still run.
std::optional<CodePageInfo> NeverAsked(std::uint32_t codePage) {
  ADD_FAILURE() << "the platform was asked about code page " << codePage;
  return std::nullopt;
}

TEST(LeadBytesOf, FarEastCodePagesUseTheirOwnRanges) {
  using R = std::vector<std::pair<unsigned, unsigned>>;
  EXPECT_EQ(Ranges(LeadBytesOf(932, NeverAsked)), (R{{0x81, 0x9F}, {0xE0, 0xFC}}));
  EXPECT_EQ(Ranges(LeadBytesOf(936, NeverAsked)), (R{{0x81, 0xFE}}));
  EXPECT_EQ(Ranges(LeadBytesOf(949, NeverAsked)), (R{{0x81, 0xFE}}));
  EXPECT_EQ(Ranges(LeadBytesOf(950, NeverAsked)), (R{{0x81, 0xFE}}));
  EXPECT_EQ(Ranges(LeadBytesOf(1361, NeverAsked)), (R{{0x81, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}));
  EXPECT_TRUE(LeadBytes(LeadBytesOf(0, NeverAsked)).empty());
}

TEST(LeadBytesOf, OtherCodePagesAreDescribedByThePlatform) {
  // Pairs are read up to the first one holding a zero byte; a reversed pair
  // sets nothing.
  const auto describe = [](std::uint32_t) -> std::optional<CodePageInfo> {
    // The reversed pair sits before 0xA1-0xA3 to show that reading goes on past it, while
    // 0xB0-0xB1 follows the zero pair and must stay unset.
    return CodePageInfo{2, {0x8E, 0x8E, 0xF0, 0xE0, 0xA1, 0xA3, 0x00, 0x00, 0xB0, 0xB1}};
  };
  using R = std::vector<std::pair<unsigned, unsigned>>;
  EXPECT_EQ(Ranges(LeadBytesOf(20932, describe)), (R{{0x8E, 0x8E}, {0xA1, 0xA3}}));

  const auto singleByte = [](std::uint32_t) -> std::optional<CodePageInfo> {
    return CodePageInfo{1, {0x81, 0xFE}};
  };
  EXPECT_TRUE(LeadBytes(LeadBytesOf(1252, singleByte)).empty());
  const auto unknown = [](std::uint32_t) -> std::optional<CodePageInfo> { return std::nullopt; };
  EXPECT_TRUE(LeadBytes(LeadBytesOf(65000, unknown)).empty());
  EXPECT_TRUE(LeadBytes(LeadBytesOf(1252, nullptr)).empty());
}

TEST(LeadBytesOf, SetsTheLeadBytesOfEachCodePageApart) {
  const LeadByteSet japanese = LeadBytesOf(932, nullptr);
  const LeadByteSet chinese = LeadBytesOf(936, nullptr);
  for (const unsigned byte : {0x81u, 0x9Fu, 0xE0u, 0xFCu}) EXPECT_TRUE(japanese[byte]) << byte;
  // Mostly the bytes just outside the two ranges, where an off-by-one bound would show.
  for (const unsigned byte : {0x00u, 0x7Fu, 0x80u, 0xA0u, 0xA1u, 0xDFu, 0xFDu, 0xFEu, 0xFFu}) {
    EXPECT_FALSE(japanese[byte]) << byte;
  }
  EXPECT_TRUE(chinese[0xA1]);
  EXPECT_TRUE(IsHalfwidthKana('\xA1')) << "the class of a byte, whatever the code page";
}

TEST(IsHalfwidthKana, IsNoLeadByteOnCodePage932) {
  const LeadByteSet japanese = LeadBytesOf(932, nullptr);
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(IsHalfwidthKana(b), byte >= 0xA1 && byte <= 0xDF) << byte;
    // The kana 0xA1-0xDF fit in the gap between 0x9F and 0xE0, so no byte is both.
    EXPECT_FALSE(japanese[byte] && IsHalfwidthKana(b)) << byte;
  }
}

TEST(MakeDbcsCode, PutsTheLeadByteHigh) {
  EXPECT_EQ(MakeDbcsCode("\x83\x94"), 0x8394);
  EXPECT_EQ(MakeDbcsCode("\x81\x4A"), 0x814A);
  // The literal's own terminator is read as the trail byte, giving 0x83 high and 0x00 low.
  EXPECT_EQ(MakeDbcsCode("\x83"), 0x8300) << "a lead byte before the terminator";
}

}  // namespace
}  // namespace zanfo
