/*
 * Scans with plain byte operations, a byte or a two-byte character at a time. FindKanaBlock works
 * on whole blocks: ClassifyBlock makes the masks, and KanaStarts reduces them to the kana that
 * begin characters, handing `carry` from block to block.
 */
#include "core/scan/scalar.h"

namespace zanfo::scan::scalar {

const char* FindByteOutside(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept {
  // One comparison tests both bounds, as a byte below `low` wraps to a large value: for 0x20 to
  // 0x7E the span is 0x5E, and 0x1F gives 0xFF. Without the outer cast the difference would be the
  // int -1 and pass.
  const auto span = static_cast<std::uint8_t>(high - low);
  while (at != end && static_cast<std::uint8_t>(static_cast<std::uint8_t>(*at) - low) <= span) ++at;
  return at;
}

const char* FindDoubleByteRunEnd(const char* at, const char* end, const ByteRanges& leads) noexcept {
  while (end - at >= 2 && leads.Contains(static_cast<std::uint8_t>(at[0])) && at[1] != '\0' && at[1] != '\r') {
    at += 2;
  }
  return at;
}

// Reads kBlockSize bytes whatever they hold, so the caller must have that many left.
BlockMasks ClassifyBlock(const char* at, const ByteRanges& leads) noexcept {
  BlockMasks masks;
  for (std::size_t offset = 0; offset < kBlockSize; ++offset) {
    const auto byte = static_cast<std::uint8_t>(at[offset]);
    const std::uint64_t bit = std::uint64_t{1} << offset;
    if (leads.Contains(byte)) masks.lead |= bit;
    if (byte >= 0xA1 && byte <= 0xDF) masks.kana |= bit;
    if (byte == '\r') masks.cr |= bit;
    if (byte == '\n') masks.lf |= bit;
    if (byte == 0) masks.nul |= bit;
  }
  return masks;
}

KanaBlock FindKanaBlock(const char* at, const char* end, const ByteRanges& leads, std::uint64_t& carry) noexcept {
  for (; end - at >= static_cast<std::ptrdiff_t>(kBlockSize); at += kBlockSize) {
    // The `scalar::` is needed: `leads` also brings in zanfo::scan's ClassifyBlock by its type,
    // and the call would be ambiguous. `carry` is already past this block when it is returned.
    if (const std::uint64_t starts = KanaStarts(scalar::ClassifyBlock(at, leads), carry)) return {at, starts};
  }
  return {at, 0};
}

}  // namespace zanfo::scan::scalar
