// Runs of printable ASCII, which every code page holds and every reading of
// the text takes one unit a character, one column each.
#pragma once

#include <type_traits>

#include "core/scan/byte_scan.h"

namespace zanfo::scan {

template <typename Unit>
constexpr bool IsPrintableAscii(Unit unit) noexcept {
  return unit >= 0x20 && unit < 0x7F;
}

// Where the run of printable ASCII from `at` ends: UTF-8 is found by the
// vector scan, UTF-16 a unit at a time.
template <typename Unit>
const Unit* PrintableAsciiRunEnd(const Unit* at, const Unit* end) noexcept {
  if constexpr (std::is_same_v<Unit, char>) {
    return FindByteOutside(at, end, 0x20, 0x7E);
  } else {
    while (at != end && IsPrintableAscii(*at)) ++at;
    return at;
  }
}

}  // namespace zanfo::scan
