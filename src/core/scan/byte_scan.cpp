/*
 * Sends each scan to one implementation, a row of function pointers in a table that is picked on
 * first use and kept in `active` for the calls after it. UseImplementation replaces that choice,
 * and the next scan follows it. RangesOf stands apart from this: it turns a set of byte values
 * into ranges by merging neighbours.
 */
#include "core/scan/byte_scan.h"

#include <array>
#include <cstdlib>

#include "core/scan/scalar.h"
#if defined(__x86_64__)
#include "core/scan/x86.h"
#endif

namespace zanfo::scan {

namespace {

bool Always() noexcept { return true; }

// Choose takes the first row that fits and falls back on the last, so a faster row must stand
// before a slower one, and the portable row must end the table.
constexpr std::array kImplementations = {
#if defined(__x86_64__)
    Implementation{"avx2", x86::HasAvx2, x86::FindByteOutsideAvx2, x86::FindDoubleByteRunEndAvx2,
                   x86::ClassifyBlockAvx2, x86::FindKanaBlockAvx2},
    Implementation{"sse2", x86::HasSse2, x86::FindByteOutsideSse2, x86::FindDoubleByteRunEndSse2,
                   x86::ClassifyBlockSse2, x86::FindKanaBlockSse2},
#endif
    Implementation{"scalar", Always, scalar::FindByteOutside, scalar::FindDoubleByteRunEnd, scalar::ClassifyBlock,
                   scalar::FindKanaBlock},
};

// The best one the machine runs, unless the environment names another.
const Implementation* Choose() noexcept {
  const char* named = std::getenv("ZANFO_SCAN");
  for (const Implementation& implementation : kImplementations) {
    if (named != nullptr && implementation.name != named) continue;
    if (implementation.supported()) return &implementation;
  }
  // A name that matches no row, or one whose row the machine can't run, ends here: "avx2" on a
  // machine without AVX2 gives the scalar scans, not the SSE2 ones.
  return &kImplementations.back();
}

const Implementation* active = nullptr;

}  // namespace

std::span<const Implementation> Implementations() noexcept { return kImplementations; }

const Implementation& ActiveImplementation() noexcept {
  // A call to UseImplementation before the first scan leaves nothing to choose, and the
  // environment is then not read.
  if (active == nullptr) active = Choose();
  return *active;
}

// Only the address is kept, so `implementation` must outlive its use, as the rows of
// Implementations() do.
void UseImplementation(const Implementation& implementation) noexcept { active = &implementation; }

const char* FindByteOutside(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept {
  return ActiveImplementation().findByteOutside(at, end, low, high);
}

ByteRanges RangesOf(std::span<const bool, 256> set) noexcept {
  ByteRanges ranges;
  for (std::size_t byte = 0; byte < set.size(); ++byte) {
    if (!set[byte]) continue;
    const bool extends = ranges.count > 0 && ranges.highs[ranges.count - 1] + 1u == byte;
    // A fourth separate range gives up with a count of 0, the same result as an empty set. With
    // 0x81, 0x82 and 0xE0 set, 0x82 extends the first range and 0xE0 opens a second: 0x81 to 0x82
    // and 0xE0 to 0xE0.
    if (!extends && ranges.count == ByteRanges::kMaxRanges) return {};
    if (!extends) ranges.lows[ranges.count++] = static_cast<std::uint8_t>(byte);
    ranges.highs[ranges.count - 1] = static_cast<std::uint8_t>(byte);
  }
  return ranges;
}

const char* FindDoubleByteRunEnd(const char* at, const char* end, const ByteRanges& leads) noexcept {
  return ActiveImplementation().findDoubleByteRunEnd(at, end, leads);
}

BlockMasks ClassifyBlock(const char* at, const ByteRanges& leads) noexcept {
  return ActiveImplementation().classifyBlock(at, leads);
}

KanaBlock FindKanaBlock(const char* at, const char* end, const ByteRanges& leads, std::uint64_t& carry) noexcept {
  return ActiveImplementation().findKanaBlock(at, end, leads, carry);
}

}  // namespace zanfo::scan
