// The portable scans: the whole of the fallback, and the tail of every
// vector scan once fewer bytes are left than a vector holds.
#pragma once

#include <cstdint>

#include "core/scan/byte_scan.h"

namespace zanfo::scan::scalar {

const char* FindByteOutside(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept;
const char* FindDoubleByteRunEnd(const char* at, const char* end, const ByteRanges& leads) noexcept;
BlockMasks ClassifyBlock(const char* at, const ByteRanges& leads) noexcept;
KanaBlock FindKanaBlock(const char* at, const char* end, const ByteRanges& leads, std::uint64_t& carry) noexcept;

}  // namespace zanfo::scan::scalar
