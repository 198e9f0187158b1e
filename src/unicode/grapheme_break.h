// The boundaries of extended grapheme clusters, found one character at a time.
#pragma once

#include "unicode/character_properties.h"

namespace zanfo::unicode {

// Fed the characters of a text in order, tells before each one whether a
// cluster boundary falls there. It keeps what the rules need to know of the
// characters before: the previous one's class, whether an emoji sequence
// that a ZWJ may continue is open, and whether an odd number of regional
// indicators stands right before.
class GraphemeBreaker {
 public:
  // Whether `next` begins a new cluster. The first character of a text
  // always does.
  [[nodiscard]] bool BreaksBefore(CharacterProperties next) noexcept;
};

}  // namespace zanfo::unicode
