// The three forms of text the engine takes and gives: bytes of a code page,
// UTF-8 and UTF-16 (the last two in core/unicode/utf.h).
#pragma once

namespace zanfo {

// Bytes of the code page the run is given, with its lead bytes.
struct CodePageBytes {
  using Unit = char;
};

}  // namespace zanfo
