#include "core/engine/wrap_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "support/bytes.h"

namespace zanfo {
namespace {

using test::SameBytes;

struct Wrapped {
  std::string text;
  std::int32_t lineEnds;
};

const LeadByteSet kJapanese = LeadBytesOf(932, nullptr);

Wrapped Wrap(std::string_view input, std::int32_t width, const LeadByteSet& leadBytes = kJapanese) {
  Text text = AllocateText(input.size() + 1);
  input.copy(text.get(), input.size());
  const std::int32_t lineEnds = WrapLines(&text, width, leadBytes);
  EXPECT_NE(text, nullptr);
  return {text.get(), lineEnds};
}

struct WrapCase {
  std::string_view in;
  std::int32_t width;
  std::string_view out;
  std::int32_t lineEnds;
};

// GoogleTest would otherwise show a case as its raw bytes, padding included.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << test::Hex(c.in) << " at width " << c.width; }

class WrapLinesOn932 : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapLinesOn932, BreaksInFrontOfTheCharacterThatWouldOverflow) {
  const WrapCase& c = GetParam();
  const Wrapped wrapped = Wrap(c.in, c.width);
  EXPECT_TRUE(SameBytes(c.out, wrapped.text)) << "width " << c.width;
  EXPECT_EQ(wrapped.lineEnds, c.lineEnds) << "width " << c.width;
}

// "\x82\xA0" is a double-byte character (あ); "\xB1".."\xB5" are half-width kana.
INSTANTIATE_TEST_SUITE_P(Examples, WrapLinesOn932, testing::Values(
    WrapCase{"", 5, "", 0},
    WrapCase{"abcdefg", 3, "abc\r\ndef\r\ng", 2},
    WrapCase{"abcd\r\nef", 3, "abc\r\nd\r\nef", 2},
    WrapCase{"abc\r\ndef", 3, "abc\r\ndef", 1},
    WrapCase{"abcde\r\n0123456789", 10, "abcde\r\n0123456789", 1},
    WrapCase{"\r\n\r\n", 1, "\r\n\r\n", 2},
    WrapCase{"\xB1\xB2\xB3\xB4\xB5", 2, "\xB1\xB2\r\n\xB3\xB4\r\n\xB5", 2},
    WrapCase{"ab", 1, "a\r\nb", 1},
    WrapCase{"\x82\xA0", 1, "\r\n\x82\xA0", 1},
    WrapCase{"a\rb\nc", 2, "a\r\r\nb\n\r\nc", 2},
    WrapCase{"a\r", 1, "a\r\n\r", 1},
    WrapCase{"ab\x83", 2, "ab\r\n\x83", 1},
    // A CR after a lead byte is its trail byte, so the LF after it is an
    // ordinary character and no line end is counted.
    WrapCase{"a\x83\r\nb", 10, "a\x83\r\nb", 0}));

// One text swept across widths: "ab", a double-byte character, "cd".
INSTANTIATE_TEST_SUITE_P(WidthSweep, WrapLinesOn932, testing::Values(
    WrapCase{"ab\x82\xA0" "cd", 1, "a\r\nb\r\n\x82\xA0\r\nc\r\nd", 4},
    WrapCase{"ab\x82\xA0" "cd", 2, "ab\r\n\x82\xA0\r\ncd", 2},
    WrapCase{"ab\x82\xA0" "cd", 3, "ab\r\n\x82\xA0" "c\r\nd", 2},
    WrapCase{"ab\x82\xA0" "cd", 4, "ab\x82\xA0\r\ncd", 1},
    WrapCase{"ab\x82\xA0" "cd", 5, "ab\x82\xA0" "c\r\nd", 1},
    WrapCase{"ab\x82\xA0" "cd", 6, "ab\x82\xA0" "cd", 0},
    WrapCase{"ab\x82\xA0" "cd", 7, "ab\x82\xA0" "cd", 0}));

TEST(WrapLines, CountsWidthByTheLeadBytesItIsGiven) {
  const Wrapped wrapped = Wrap("ab\x82\xA0", 3, LeadBytesOf(1252, nullptr));
  EXPECT_TRUE(SameBytes("ab\x82\r\n\xA0", wrapped.text));
  EXPECT_EQ(wrapped.lineEnds, 1);
}

TEST(WrapLines, HandsBackANewTextInPlaceOfTheOld) {
  Text text = AllocateText(4);
  std::memcpy(text.get(), "abc", 3);
  const char* old = text.get();
  EXPECT_EQ(WrapLines(&text, 80, kJapanese), 0);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text.get(), old);
  EXPECT_STREQ(text.get(), "abc");
}

}  // namespace
}  // namespace zanfo
