// The scans in SSE2, which every x86-64 machine has, and in AVX2, which a
// machine may have: the AVX2 code is compiled for those instructions alone,
// and runs only where the machine says it has them.
#include "core/scan/x86.h"

#include <cpuid.h>
#include <immintrin.h>

#include <bit>

#include "core/scan/scalar.h"

namespace zanfo::scan::x86 {

// A byte is inside when its value less `low` is at most `high` - `low`, both
// as unsigned bytes: the lesser of the two is then the difference itself.
const char* FindByteOutsideSse2(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept {
  constexpr std::ptrdiff_t kWidth = sizeof(__m128i);
  constexpr std::uint32_t kAllInside = 0xFFFF;
  const __m128i lows = _mm_set1_epi8(static_cast<char>(low));
  const __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
  for (; end - at >= kWidth; at += kWidth) {
    const __m128i shifted = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), lows);
    const auto inside = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(shifted, span), shifted)));
    if (inside != kAllInside) return at + std::countr_zero(~inside);
  }
  return scalar::FindByteOutside(at, end, low, high);
}

__attribute__((target("avx2"))) const char* FindByteOutsideAvx2(const char* at, const char* end, std::uint8_t low,
                                                                 std::uint8_t high) noexcept {
  constexpr std::ptrdiff_t kWidth = sizeof(__m256i);
  constexpr std::uint32_t kAllInside = 0xFFFF'FFFF;
  const __m256i lows = _mm256_set1_epi8(static_cast<char>(low));
  const __m256i span = _mm256_set1_epi8(static_cast<char>(high - low));
  for (; end - at >= kWidth; at += kWidth) {
    const __m256i shifted = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), lows);
    const auto inside =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(shifted, span), shifted)));
    if (inside != kAllInside) return at + std::countr_zero(~inside);
  }
  return FindByteOutsideSse2(at, end, low, high);
}

namespace {

// Bytes at an even distance from the start of a block, where characters of
// a double-byte run begin.
constexpr std::uint32_t kEvenBytes = 0x5555'5555;

}  // namespace

// A character of the run ends it when its first byte is no lead byte, or its
// second is NUL or CR: the second's mark, moved down a byte, falls on the
// character's first.
const char* FindDoubleByteRunEndSse2(const char* at, const char* end, const ByteRanges& leads) noexcept {
  constexpr std::ptrdiff_t kWidth = sizeof(__m128i);
  constexpr std::uint32_t kEvenInBlock = kEvenBytes & 0xFFFF;
  for (; end - at >= kWidth; at += kWidth) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i lead = _mm_setzero_si128();
    for (std::size_t range = 0; range < leads.count; ++range) {
      const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(leads.lows[range])));
      const __m128i span =
          _mm_set1_epi8(static_cast<char>(leads.highs[range] - leads.lows[range]));
      lead = _mm_or_si128(lead, _mm_cmpeq_epi8(_mm_min_epu8(shifted, span), shifted));
    }
    const __m128i badTrail =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    const auto notLead = static_cast<std::uint32_t>(~_mm_movemask_epi8(lead)) & 0xFFFF;
    const auto bad = static_cast<std::uint32_t>(_mm_movemask_epi8(badTrail));
    const std::uint32_t stops = (notLead | bad >> 1) & kEvenInBlock;
    if (stops != 0) return at + std::countr_zero(stops);
  }
  return scalar::FindDoubleByteRunEnd(at, end, leads);
}

__attribute__((target("avx2"))) const char* FindDoubleByteRunEndAvx2(const char* at, const char* end,
                                                                      const ByteRanges& leads) noexcept {
  constexpr std::ptrdiff_t kWidth = sizeof(__m256i);
  for (; end - at >= kWidth; at += kWidth) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i lead = _mm256_setzero_si256();
    for (std::size_t range = 0; range < leads.count; ++range) {
      const __m256i shifted = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(leads.lows[range])));
      const __m256i span =
          _mm256_set1_epi8(static_cast<char>(leads.highs[range] - leads.lows[range]));
      lead = _mm256_or_si256(lead, _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, span), shifted));
    }
    const __m256i badTrail = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_setzero_si256()),
                                             _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')));
    const auto notLead = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(lead));
    const auto bad = static_cast<std::uint32_t>(_mm256_movemask_epi8(badTrail));
    const std::uint32_t stops = (notLead | bad >> 1) & kEvenBytes;
    if (stops != 0) return at + std::countr_zero(stops);
  }
  return FindDoubleByteRunEndSse2(at, end, leads);
}

namespace {

// Each vector the width of the block's part, its masks shifted into place.
constexpr std::uint8_t kFirstKana = 0xA1;
constexpr std::uint8_t kLastKana = 0xDF;

__m128i InRangeSse2(__m128i bytes, std::uint8_t low, std::uint8_t high) noexcept {
  const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(low)));
  return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(static_cast<char>(high - low))), shifted);
}

__attribute__((target("avx2"))) __m256i InRangeAvx2(__m256i bytes, std::uint8_t low, std::uint8_t high) noexcept {
  const __m256i shifted = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(low)));
  return _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, _mm256_set1_epi8(static_cast<char>(high - low))), shifted);
}

std::uint64_t BitsSse2(__m128i matches, std::size_t part) noexcept {
  return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(matches))} << (part * sizeof(__m128i));
}

__attribute__((target("avx2"))) std::uint64_t BitsAvx2(__m256i matches, std::size_t part) noexcept {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(matches))} << (part * sizeof(__m256i));
}

}  // namespace

BlockMasks ClassifyBlockSse2(const char* at, const ByteRanges& leads) noexcept {
  BlockMasks masks;
  for (std::size_t part = 0; part < kBlockSize / sizeof(__m128i); ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + part * sizeof(__m128i)));
    __m128i lead = _mm_setzero_si128();
    for (std::size_t range = 0; range < leads.count; ++range) {
      lead = _mm_or_si128(lead, InRangeSse2(bytes, leads.lows[range], leads.highs[range]));
    }
    masks.lead |= BitsSse2(lead, part);
    masks.kana |= BitsSse2(InRangeSse2(bytes, kFirstKana, kLastKana), part);
    masks.cr |= BitsSse2(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), part);
    masks.lf |= BitsSse2(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), part);
    masks.nul |= BitsSse2(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), part);
  }
  return masks;
}

__attribute__((target("avx2"))) BlockMasks ClassifyBlockAvx2(const char* at, const ByteRanges& leads) noexcept {
  BlockMasks masks;
  for (std::size_t part = 0; part < kBlockSize / sizeof(__m256i); ++part) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + part * sizeof(__m256i)));
    __m256i lead = _mm256_setzero_si256();
    for (std::size_t range = 0; range < leads.count; ++range) {
      lead = _mm256_or_si256(lead, InRangeAvx2(bytes, leads.lows[range], leads.highs[range]));
    }
    masks.lead |= BitsAvx2(lead, part);
    masks.kana |= BitsAvx2(InRangeAvx2(bytes, kFirstKana, kLastKana), part);
    masks.cr |= BitsAvx2(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')), part);
    masks.lf |= BitsAvx2(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')), part);
    masks.nul |= BitsAvx2(_mm256_cmpeq_epi8(bytes, _mm256_setzero_si256()), part);
  }
  return masks;
}

// Only a block with a kana that begins a character goes back to the caller;
// the classification of the others stays in registers.
KanaBlock FindKanaBlockSse2(const char* at, const char* end, const ByteRanges& leads, std::uint64_t& carry) noexcept {
  for (; end - at >= static_cast<std::ptrdiff_t>(kBlockSize); at += kBlockSize) {
    if (const std::uint64_t starts = KanaStarts(ClassifyBlockSse2(at, leads), carry)) return {at, starts};
  }
  return {at, 0};
}

__attribute__((target("avx2"))) KanaBlock FindKanaBlockAvx2(const char* at, const char* end, const ByteRanges& leads,
                                                             std::uint64_t& carry) noexcept {
  for (; end - at >= static_cast<std::ptrdiff_t>(kBlockSize); at += kBlockSize) {
    if (const std::uint64_t starts = KanaStarts(ClassifyBlockAvx2(at, leads), carry)) return {at, starts};
  }
  return {at, 0};
}

bool HasSse2() noexcept { return true; }

// AVX2 needs the processor to have it and the system to save the wide
// registers on a task switch. Asked of the processor directly: the
// compiler's own cpu model would bring kilobytes of code along.
bool HasAvx2() noexcept {
  constexpr unsigned kOsSavesRegisters = 1u << 27;  // CPUID 1: ECX.OSXSAVE
  constexpr unsigned kAvx2 = 1u << 5;               // CPUID 7: EBX.AVX2
  constexpr unsigned kVectorState = 0x6;            // XCR0: SSE and AVX state
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & kOsSavesRegisters) == 0) return false;
  unsigned xcr0 = 0;
  unsigned xcr0High = 0;
  __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
  if ((xcr0 & kVectorState) != kVectorState) return false;
  return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & kAvx2) != 0;
}

}  // namespace zanfo::scan::x86
