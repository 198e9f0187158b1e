/*
 * Builds the table of lead bytes for a code page, from fixed ranges for the numbers listed in the
 * switch and otherwise from the ranges that the describe callback reports.
 */
#include "core/codepage/character_classes.h"

#include <initializer_list>
#include <utility>

namespace zanfo {

namespace {

using ByteRange = std::pair<std::uint8_t, std::uint8_t>;

void Mark(LeadByteSet& set, ByteRange range) {
  // The counter is wider than a byte: a std::uint8_t would wrap from 0xFF to 0 and never pass a
  // range that ends at 0xFF.
  for (unsigned byte = range.first; byte <= range.second; ++byte) set[byte] = true;
}

LeadByteSet FromRanges(std::initializer_list<ByteRange> ranges) {
  LeadByteSet set{};
  for (const ByteRange& range : ranges) Mark(set, range);
  return set;
}

}  // namespace

LeadByteSet LeadBytesOf(std::uint32_t codePage, DescribeCodePage describe) {
  switch (codePage) {
    case 932: return FromRanges({{0x81, 0x9F}, {0xE0, 0xFC}});
    case 936:
    case 949:
    case 950: return FromRanges({{0x81, 0xFE}});
    case 1361: return FromRanges({{0x81, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}});
    case 0: return {};
    default: break;
  }
  const std::optional<CodePageInfo> info = describe ? describe(codePage) : std::nullopt;
  if (!info || info->maxCharSize < 2) return {};

  LeadByteSet set{};
  for (std::size_t pair = 0; pair + 1 < info->leadByte.size(); pair += 2) {
    const ByteRange range{info->leadByte[pair], info->leadByte[pair + 1]};
    if (range.first == 0 || range.second == 0) break;
    // A pair whose first byte exceeds its last is skipped, while the pairs after it still count.
    if (range.first <= range.second) Mark(set, range);
  }
  return set;
}

}  // namespace zanfo
