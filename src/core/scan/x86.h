// The scans for x86-64 processors.
#pragma once

#include <cstdint>

#include "core/scan/byte_scan.h"

namespace zanfo::scan::x86 {

const char* FindByteOutsideSse2(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept;
// A rest under 32 bytes goes to the SSE2 scan, and one under 16 bytes from there to the scalar
// scan, so no load reads past `end`.
const char* FindByteOutsideAvx2(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept;

const char* FindDoubleByteRunEndSse2(const char* at, const char* end, const ByteRanges& leads) noexcept;
const char* FindDoubleByteRunEndAvx2(const char* at, const char* end, const ByteRanges& leads) noexcept;

BlockMasks ClassifyBlockSse2(const char* at, const ByteRanges& leads) noexcept;
// Loads are unaligned, so `at` may be any address with kBlockSize readable bytes.
BlockMasks ClassifyBlockAvx2(const char* at, const ByteRanges& leads) noexcept;

KanaBlock FindKanaBlockSse2(const char* at, const char* end, const ByteRanges& leads, std::uint64_t& carry) noexcept;
KanaBlock FindKanaBlockAvx2(const char* at, const char* end, const ByteRanges& leads, std::uint64_t& carry) noexcept;

bool HasSse2() noexcept;
// Must be true before an Avx2 function is called, which would otherwise stop on an illegal
// instruction.
bool HasAvx2() noexcept;

}  // namespace zanfo::scan::x86
