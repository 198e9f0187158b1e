// The three forms of text the engine takes and gives: bytes of a code page,
// UTF-8 and UTF-16 (the last two in core/unicode/utf.h).
#pragma once

#include <cstddef>

namespace zanfo {

// Bytes of the code page the run is given, with its lead bytes.
struct CodePageBytes {
  using Unit = char;
  static constexpr std::size_t kMaxUnits = 2;
};

}  // namespace zanfo
