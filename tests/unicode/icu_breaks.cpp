/*
 * Finds ICU's boundaries in a text and translates them from UTF-16 offsets to code points. Mark
 * notes the offset of each code point while encoding, walks the iterator, then reads the flag at
 * each noted offset.
 */
#include "unicode/icu_breaks.h"

#include <unicode/uchar.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zanfo::test {

IcuBreaks::IcuBreaks(UBreakIteratorType type, const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  iterator_ = ubrk_open(type, locale, u"", 0, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
}

IcuBreaks::~IcuBreaks() { ubrk_close(iterator_); }

MarkedText IcuBreaks::Mark(const std::u32string& text) {
  std::u16string utf16;
  std::vector<std::size_t> offsets;
  for (const char32_t c : text) {
    offsets.push_back(utf16.size());
    if (c < 0x10000) {
      utf16 += static_cast<char16_t>(c);
    } else {
      // U+1F600 gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
      utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  // ICU refers to this buffer without copying it, so `utf16` must outlive the walk.
  ubrk_setText(iterator_, utf16.data(), static_cast<std::int32_t>(utf16.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  // The extra element takes the boundary that ICU reports at the end of the text.
  std::vector<bool> boundaryAt(utf16.size() + 1, false);
  for (std::int32_t at = ubrk_first(iterator_); at != UBRK_DONE; at = ubrk_next(iterator_)) {
    boundaryAt.at(static_cast<std::size_t>(at)) = true;
  }
  MarkedText marked{text, {}};
  for (const std::size_t offset : offsets) marked.breaksBefore.push_back(boundaryAt[offset]);
  return marked;
}

std::string IcuUnicodeVersion() {
  UVersionInfo version;
  u_getUnicodeVersion(version);
  return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]);
}

}  // namespace zanfo::test
