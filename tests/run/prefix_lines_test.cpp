/*
 * Checks how a text gets a quote mark before each line, in three steps that depend on each other:
 * CountLines gives the line count, QuotedSize turns it into a block size, and PrefixLines fills a
 * block of that size. The block is filled with a marker byte first, so the tests can check the
 * spare room as well as the text.
 */
#include "core/engine/prefix_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/bytes.h"

namespace zanfo {
namespace {

using test::SameBytes;

constexpr char kUntouched = '\x55';

// What PrefixLines writes into a block of QuotedSize bytes; bytes it leaves
// alone keep kUntouched so that any byte written past the result shows.
std::string Prefix(const char* text, const char* quoteMark, std::int32_t lineCount) {
  const std::optional<std::size_t> size = QuotedSize(text, quoteMark, lineCount);
  EXPECT_TRUE(size.has_value());
  std::string block(size.value_or(0), kUntouched);
  PrefixLines(block.data(), text, quoteMark);
  return block;
}

struct PrefixCase {
  const char* text;
  const char* quoteMark;
  std::string_view quoted;
};

class PrefixLinesCase : public testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixLinesCase, QuotesEveryLine) {
  const PrefixCase& c = GetParam();
  const std::string block = Prefix(c.text, c.quoteMark, CountLines(c.text));
  // The quoted text and its NUL, then two spare quote marks' room untouched.
  const std::size_t written = c.quoted.size() + 1;
  // Stops the test on a wrong size, since the checks below index into the block.
  ASSERT_EQ(block.size(), written + 2 * std::string_view(c.quoteMark).size());
  EXPECT_TRUE(SameBytes(c.quoted, std::string_view(block).substr(0, c.quoted.size())));
  EXPECT_EQ(block[c.quoted.size()], '\0');
  // With an empty quote mark there is no spare room: the search starts at the block's end and
  // finds nothing.
  EXPECT_EQ(block.find_first_not_of(kUntouched, written), std::string::npos);
}

// A line starts at the text's beginning and after each CR LF, so a final CR LF yields one more
// mark. The mark's own CR LF starts none.
INSTANTIATE_TEST_SUITE_P(Cases, PrefixLinesCase, testing::Values(
    PrefixCase{"", "> ", "> "},
    PrefixCase{"abc", "> ", "> abc"},
    PrefixCase{"a\r\n", "> ", "> a\r\n> "},
    PrefixCase{"a\r\n\r\nb", "> ", "> a\r\n> \r\n> b"},
    PrefixCase{"a\r\r\nb", "> ", "> a\r\r\n> b"},
    PrefixCase{"a\nb\rc", "> ", "> a\nb\rc"},
    PrefixCase{"a\r\nb", "", "a\r\nb"},
    PrefixCase{"a\r\nb", "\x81\x9A \t", "\x81\x9A \ta\r\n\x81\x9A \tb"},
    PrefixCase{"a\r\nb", "\r\n", "\r\na\r\n\r\nb"}));

TEST(CountLines, CountsCrLfPairsOnly) {
  EXPECT_EQ(CountLines(""), 1);
  EXPECT_EQ(CountLines("\r\n\r\n"), 3);
  // Only the middle CR LF is a pair: one pair, two lines.
  EXPECT_EQ(CountLines("\r\r\n\n"), 2);
  EXPECT_EQ(CountLines("a\nb\rc\n\r"), 1);
}

TEST(QuotedSize, LeavesRoomForTwoMoreQuoteMarksThanLines) {
  // One letter, CR LF, one letter, with a 2-byte quote mark.
  EXPECT_EQ(QuotedSize("a\r\nb", "> ", CountLines("a\r\nb")), 13u);
  // 4 bytes of text, 1 NUL and (1 + 2) marks of 2 bytes make 11.
  EXPECT_EQ(QuotedSize("a\r\nb", "> ", 1), 11u) << "the count that wrapping gives";
  EXPECT_EQ(QuotedSize("a\r\nb", "", 2), 5u);
  EXPECT_EQ(QuotedSize("a", "> ", -1), std::nullopt);
}

TEST(PrefixLines, WritesTheSameBytesWhicheverCountSizedTheBlock) {
  const std::string counted = Prefix("a\r\nb", "> ", 2);
  const std::string wrapped = Prefix("a\r\nb", "> ", 1);
  EXPECT_TRUE(SameBytes(std::string_view("> a\r\n> b\0", 9), std::string_view(counted).substr(0, 9)));
  EXPECT_TRUE(SameBytes(std::string_view(counted).substr(0, 9), std::string_view(wrapped).substr(0, 9)));
  EXPECT_EQ(counted.size() - 9, 4u);
  EXPECT_EQ(wrapped.size() - 9, 2u);
}

}  // namespace
}  // namespace zanfo
