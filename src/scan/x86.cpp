// The scans in SSE2, which every x86-64 machine has, and in AVX2, which a
// machine may have: the AVX2 code is compiled for those instructions alone,
// and runs only where the machine says it has them.
#include "scan/x86.h"

#include <cpuid.h>
#include <immintrin.h>

#include <bit>

#include "scan/scalar.h"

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
