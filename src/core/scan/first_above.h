// The first of a sorted run of columns that is past a value, as
// std::upper_bound finds it, but without a branch on each comparison: lines
// of text ask it once a break, and their columns give the branch predictor
// nothing to learn.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zanfo::scan {

[[nodiscard]] inline const std::uint32_t* FirstAbove(const std::uint32_t* first, const std::uint32_t* last,
                                                     std::uint32_t value) noexcept {
  auto count = static_cast<std::size_t>(last - first);
  if (count == 0) return first;
  // The answer lies from `first` to `first + count`.
  while (count > 1) {
    const std::size_t half = count / 2;
    first = first[half] <= value ? first + half : first;
    count -= half;
  }
  return first + (*first <= value ? 1 : 0);
}

}  // namespace zanfo::scan
