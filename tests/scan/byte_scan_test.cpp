// Every implementation of the scans that the machine runs finds what the
// portable one finds: at every place of a vector, past its edges, and for
// the ranges the run asks for.
#include "core/scan/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

namespace zanfo::scan {
namespace {

struct Range {
  std::uint8_t low;
  std::uint8_t high;
};

// Plain bytes of the walk, printable ASCII, one value, all but one, all.
constexpr Range kRanges[] = {{0x0E, 0x7F}, {0x20, 0x7E}, {0x41, 0x41}, {0x00, 0xFE}, {0x00, 0xFF}, {0x80, 0xFF}};

// A byte inside the range, and one outside it where there is one.
char Inside(Range range) { return static_cast<char>(range.low + (range.high - range.low) / 2); }
std::optional<char> Outside(Range range) {
  if (range.high < 0xFF) return static_cast<char>(range.high + 1);
  if (range.low > 0x00) return static_cast<char>(range.low - 1);
  return std::nullopt;
}

class EachImplementation : public testing::TestWithParam<Implementation> {};

TEST_P(EachImplementation, FindsTheFirstByteOutsideTheRange) {
  if (!GetParam().supported()) GTEST_SKIP() << GetParam().name << " does not run on this machine";
  for (const Range range : kRanges) {
    for (std::size_t length = 0; length <= 100; ++length) {
      std::string text(length, Inside(range));
      const char* begin = text.data();
      EXPECT_EQ(GetParam().findByteOutside(begin, begin + length, range.low, range.high), begin + length);
      const std::optional<char> outside = Outside(range);
      if (!outside) continue;
      for (std::size_t at = 0; at < length; ++at) {
        text[at] = *outside;
        if (at + 1 < length) text[at + 1] = *outside;
        ASSERT_EQ(GetParam().findByteOutside(begin, begin + length, range.low, range.high), begin + at)
            << GetParam().name << ", range " << int{range.low} << ".." << int{range.high} << ", length "
            << length << ", at " << at;
        text[at] = Inside(range);
        if (at + 1 < length) text[at + 1] = Inside(range);
      }
    }
  }
}

// The scan ends where it is told to, also where the memory goes on.
TEST_P(EachImplementation, NeverLooksPastTheEnd) {
  if (!GetParam().supported()) GTEST_SKIP() << GetParam().name << " does not run on this machine";
  const std::string text = std::string(40, 'a') + "\x01";
  for (std::size_t end = 0; end <= 40; ++end) {
    EXPECT_EQ(GetParam().findByteOutside(text.data(), text.data() + end, 'a', 'z'), text.data() + end);
  }
}

// Every byte value in every place of a block, for lead ranges of the kinds
// the code pages have.
TEST_P(EachImplementation, ClassifiesEveryByteOfABlock) {
  if (!GetParam().supported()) GTEST_SKIP() << GetParam().name << " does not run on this machine";
  ByteRanges leads;
  leads.count = 2;
  leads.lows = {0x81, 0xE0, 0};
  leads.highs = {0x9F, 0xFC, 0};
  std::mt19937 random(1);
  for (std::size_t round = 0; round < 64; ++round) {
    std::string block(kBlockSize, '\0');
    for (std::size_t at = 0; at < kBlockSize; ++at) block[at] = static_cast<char>((round * kBlockSize + at) % 256);
    if (round >= 4) std::shuffle(block.begin(), block.end(), random);
    BlockMasks expected;
    for (std::size_t at = 0; at < kBlockSize; ++at) {
      const auto byte = static_cast<std::uint8_t>(block[at]);
      const std::uint64_t bit = std::uint64_t{1} << at;
      if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) expected.lead |= bit;
      if (byte >= 0xA1 && byte <= 0xDF) expected.kana |= bit;
      if (byte == '\r') expected.cr |= bit;
      if (byte == '\n') expected.lf |= bit;
      if (byte == 0) expected.nul |= bit;
    }
    ASSERT_EQ(GetParam().classifyBlock(block.data(), leads), expected) << GetParam().name << ", round " << round;
  }
}

// Blocks of kanji, hiragana, ASCII and half-width kana, in runs that fall
// across block edges: each implementation stops at the same blocks as the
// portable one and carries the same trail byte on.
TEST_P(EachImplementation, FindsTheBlocksWhereKanaBeginCharacters) {
  if (!GetParam().supported()) GTEST_SKIP() << GetParam().name << " does not run on this machine";
  ByteRanges leads;
  leads.count = 2;
  leads.lows = {0x81, 0xE0, 0};
  leads.highs = {0x9F, 0xFC, 0};
  std::mt19937 random(2);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    while (text.size() < 8 * kBlockSize) {
      switch (random() % 4) {
        case 0: text += "\x82\xA0\x88\x9F"; break;
        case 1: text += "ab \r\n"; break;
        case 2: text += static_cast<char>(0xA1 + random() % 63); break;
        default: text += static_cast<char>(0x81 + random() % 31); break;
      }
    }
    std::uint64_t carry = 0;
    std::uint64_t expectedCarry = 0;
    for (const char* at = text.data(); at != nullptr;) {
      const char* end = text.data() + text.size();
      const KanaBlock found = GetParam().findKanaBlock(at, end, leads, carry);
      const KanaBlock expected = Implementations().back().findKanaBlock(at, end, leads, expectedCarry);
      ASSERT_EQ(found.at, expected.at) << GetParam().name << ", round " << round;
      ASSERT_EQ(found.kanaStarts, expected.kanaStarts) << GetParam().name << ", round " << round;
      ASSERT_EQ(carry, expectedCarry) << GetParam().name << ", round " << round;
      at = found.kanaStarts != 0 ? found.at + kBlockSize : nullptr;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scans, EachImplementation, testing::ValuesIn(Implementations()),
                         [](const testing::TestParamInfo<Implementation>& param) {
                           return std::string(param.param.name);
                         });

TEST(ActiveImplementation, IsTheBestTheMachineRunsUnlessOneIsNamed) {
  const Implementation& active = ActiveImplementation();
  EXPECT_TRUE(active.supported());
  for (const Implementation& implementation : Implementations()) {
    if (&implementation == &active) break;
    EXPECT_FALSE(implementation.supported()) << implementation.name << " would be better";
  }
}

}  // namespace
}  // namespace zanfo::scan
