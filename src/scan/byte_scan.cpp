/*
 * Routes scans through one shared pointer, `active`, which the first use fills by trying the table
 * from the top. Later scans reuse that choice, so changing ZANFO_SCAN afterwards has no effect.
 * UseImplementation can replace the pointer before or after that.
 */
#include "scan/byte_scan.h"

#include <array>
#include <cstdlib>

#include "scan/scalar.h"
#if defined(__x86_64__)
#include "scan/x86.h"
#endif

namespace zanfo::scan {

namespace {

bool Always() noexcept { return true; }

constexpr std::array kImplementations = {
#if defined(__x86_64__)
    Implementation{"avx2", x86::HasAvx2, x86::FindByteOutsideAvx2},
    Implementation{"sse2", x86::HasSse2, x86::FindByteOutsideSse2},
#endif
    Implementation{"scalar", Always, scalar::FindByteOutside},
};

// The best one the machine runs, unless the environment names another.
const Implementation* Choose() noexcept {
  const char* named = std::getenv("ZANFO_SCAN");
  for (const Implementation& implementation : kImplementations) {
    // An unknown name, or one the machine cannot run, falls through to scalar: "avx2" without AVX2
    // gives scalar, not sse2.
    if (named != nullptr && implementation.name != named) continue;
    if (implementation.supported()) return &implementation;
  }
  return &kImplementations.back();
}

const Implementation* active = nullptr;

}  // namespace

std::span<const Implementation> Implementations() noexcept { return kImplementations; }

const Implementation& ActiveImplementation() noexcept {
  if (active == nullptr) active = Choose();
  return *active;
}

// Keeps the address, so the argument must outlive later scans.
void UseImplementation(const Implementation& implementation) noexcept { active = &implementation; }

const char* FindByteOutside(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept {
  return ActiveImplementation().findByteOutside(at, end, low, high);
}

}  // namespace zanfo::scan
