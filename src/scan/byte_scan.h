// Finding the first byte that needs attention, many bytes at a time. The
// scans of the run go through here: the vector instructions of the machine,
// where it has them, stay behind this one header.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zanfo::scan {

// The first byte from `at` up to `end` whose value lies outside `low` to
// `high`, both included; `end` when there is none.
[[nodiscard]] const char* FindByteOutside(const char* at, const char* end, std::uint8_t low,
                                          std::uint8_t high) noexcept;

// One way to scan: the portable one, or one for a set of vector instructions.
struct Implementation {
  std::string_view name;
  // Whether the machine can run it.
  bool (*supported)() noexcept;
  const char* (*findByteOutside)(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept;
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
