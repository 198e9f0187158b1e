/*
 * Checks the UTF-8 and UTF-16 coders in two ways: against units written out by hand where the
 * encoded length changes, and by reading back each character written. The first is needed because
 * a round trip alone would also pass if encoder and decoder shared a mistake.
 */
#include "core/unicode/utf.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/hex.h"

namespace zanfo::unicode {
namespace {

// Encode returns the end of what it wrote, so the length comes from the pointers and not from a
// terminator: U+0000 gives a string of one zero byte.
std::string Utf8Of(char32_t c) {
  std::array<char, Utf8::kMaxUnits> units{};
  return {units.data(), static_cast<std::size_t>(Utf8::Encode(c, units.data()) - units.data())};
}

std::u16string Utf16Of(char32_t c) {
  std::array<char16_t, Utf16::kMaxUnits> units{};
  return {units.data(), static_cast<std::size_t>(Utf16::Encode(c, units.data()) - units.data())};
}

// The edges of each length of UTF-8 and of the surrogate pairs.
TEST(Utf, WritesEachLengthAtItsEdges) {
  struct Case {
    char32_t c;
    std::string utf8;
    std::u16string utf16;
  };
  // U+0000 is built with a count, since a literal would end at its zero and compare as empty.
  for (const Case& c : {Case{0x0000, std::string(1, '\0'), std::u16string(1, u'\0')},
                        Case{0x007F, "\x7F", u"\x7F"},
                        Case{0x0080, "\xC2\x80", u"\x80"},
                        Case{0x07FF, "\xDF\xBF", u"\x7FF"},
                        Case{0x0800, "\xE0\xA0\x80", u"\x800"},
                        Case{0xFFFF, "\xEF\xBF\xBF", u"\xFFFF"},
                        Case{0x10000, "\xF0\x90\x80\x80", u"\xD800\xDC00"},
                        Case{0x10FFFF, "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}}) {
    EXPECT_EQ(Utf8Of(c.c), c.utf8) << test::Hex(c.utf8);
    EXPECT_EQ(Utf16Of(c.c), c.utf16);
  }
}

// Every character goes out and reads back as itself, in as many units as
// it was written in.
TEST(Utf, ReadsBackEveryCharacterItWrites) {
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string utf8 = Utf8Of(c);
    const Decoded read8 = Utf8::Decode(utf8.data(), utf8.data() + utf8.size());
    // ASSERT ends the test at the first mismatch instead of reporting every code point after it.
    ASSERT_EQ(read8.codePoint, c);
    ASSERT_EQ(read8.units, utf8.size());
    const std::u16string utf16 = Utf16Of(c);
    const Decoded read16 = Utf16::Decode(utf16.data(), utf16.data() + utf16.size());
    ASSERT_EQ(read16.codePoint, c);
    ASSERT_EQ(read16.units, utf16.size());
  }
}

}  // namespace
}  // namespace zanfo::unicode
