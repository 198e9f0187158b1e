// Finding the first byte that needs attention, many bytes at a time. The
// scans of the run go through here: the vector instructions of the machine,
// where it has them, stay behind this one header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zanfo::scan {

// Up to three ranges of byte values, each from its low to its high byte.
struct ByteRanges {
  static constexpr std::size_t kMaxRanges = 3;
  std::array<std::uint8_t, kMaxRanges> lows{};
  std::array<std::uint8_t, kMaxRanges> highs{};
  std::size_t count = 0;

  [[nodiscard]] bool Contains(std::uint8_t byte) const noexcept {
    for (std::size_t range = 0; range < count; ++range) {
      if (byte >= lows[range] && byte <= highs[range]) return true;
    }
    return false;
  }
};

// The first byte from `at` up to `end` whose value lies outside `low` to
// `high`, both included; `end` when there is none.
[[nodiscard]] const char* FindByteOutside(const char* at, const char* end, std::uint8_t low,
                                          std::uint8_t high) noexcept;

// `set`, one flag a byte value, as ranges; none where it takes more.
[[nodiscard]] ByteRanges RangesOf(std::span<const bool, 256> set) noexcept;

// From `at`, a run of double-byte characters: two bytes each, the first in
// `leads`, the second neither NUL nor CR. Where the run ends: at the first
// character that is not such, or where less than a character is left before
// `end`.
[[nodiscard]] const char* FindDoubleByteRunEnd(const char* at, const char* end, const ByteRanges& leads) noexcept;

// What a block of text holds, a bit for each of its kBlockSize bytes: bit i
// stands for the byte at offset i.
inline constexpr std::size_t kBlockSize = 64;
struct BlockMasks {
  // Bytes in the lead ranges given.
  std::uint64_t lead = 0;
  // Bytes of the half-width kana block, 0xA1 to 0xDF.
  std::uint64_t kana = 0;
  std::uint64_t cr = 0;
  std::uint64_t lf = 0;
  std::uint64_t nul = 0;

  bool operator==(const BlockMasks&) const = default;
};

// What the kBlockSize bytes from `at` are.
[[nodiscard]] BlockMasks ClassifyBlock(const char* at, const ByteRanges& leads) noexcept;

// Which bytes of a block are trail bytes. Lead bytes pair up with the byte
// after them from the start of each run of them, so a run of odd length
// takes the byte after it as the trail byte of its last lead byte:
//
//   bytes    x L L L y L L z       L a lead byte, x y z none
//   trails   . . T . T . T .       y ends the odd run, z follows the even one
//
// Adding the runs that start at an odd offset to the lead mask tells the
// parity of every run at once. `carry` is 1 when the block's first byte is a
// trail byte, and is set for the next block.
inline std::uint64_t TrailBytes(std::uint64_t leads, std::uint64_t& carry) noexcept {
  constexpr std::uint64_t kEvenBits = 0x5555'5555'5555'5555;
  leads &= ~carry;
  const std::uint64_t followsLead = leads << 1 | carry;
  const std::uint64_t oddRunStarts = leads & ~kEvenBits & ~followsLead;
  std::uint64_t evenRunsShifted = 0;
  carry = __builtin_add_overflow(oddRunStarts, leads, &evenRunsShifted) ? 1 : 0;
  return (kEvenBits ^ evenRunsShifted << 1) & followsLead;
}

// The half-width kana (0xA1 to 0xDF, no lead byte) that begin characters
// in a block; `carry` as for TrailBytes.
inline std::uint64_t KanaStarts(const BlockMasks& masks, std::uint64_t& carry) noexcept {
  return masks.kana & ~masks.lead & ~TrailBytes(masks.lead, carry);
}

// A block and the half-width kana that begin characters in it.
struct KanaBlock {
  const char* at;
  std::uint64_t kanaStarts;
};

// The first of the whole blocks from `at` before `end` in which a kana
// begins a character; where there is none, the first byte after the last
// whole block, and no kana. `carry` is TrailBytes' carry, from `at` on to
// the end of the block given back.
[[nodiscard]] KanaBlock FindKanaBlock(const char* at, const char* end, const ByteRanges& leads,
                                      std::uint64_t& carry) noexcept;

// One way to scan: the portable one, or one for a set of vector instructions.
struct Implementation {
  std::string_view name;
  // Whether the machine can run it.
  bool (*supported)() noexcept;
  const char* (*findByteOutside)(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept;
  const char* (*findDoubleByteRunEnd)(const char* at, const char* end, const ByteRanges& leads) noexcept;
  BlockMasks (*classifyBlock)(const char* at, const ByteRanges& leads) noexcept;
  KanaBlock (*findKanaBlock)(const char* at, const char* end, const ByteRanges& leads, std::uint64_t& carry) noexcept;
};

// Every implementation, the best first; the last is the portable one, which
// every machine runs.
[[nodiscard]] std::span<const Implementation> Implementations() noexcept;

// The implementation the scans use: the best the machine runs, or the one
// the environment variable ZANFO_SCAN names ("scalar", "sse2", "avx2").
[[nodiscard]] const Implementation& ActiveImplementation() noexcept;

// Makes `implementation` the one in use, for benchmarks and tests.
void UseImplementation(const Implementation& implementation) noexcept;

}  // namespace zanfo::scan
