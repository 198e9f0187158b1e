// The transforms written plainly, one character at a time, straight from
// what they are meant to do. The optimised transforms must give the same
// bytes on every text; the differential tests compare the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/codepage/character_classes.h"

namespace zanfo::reference {

// Each takes the whole of `text`, as the stages do: a NUL is a character of
// its own, and a lead byte before it or at the end of the text stands alone.

[[nodiscard]] std::string ConvertHalfwidthKana(std::string_view text, const LeadByteSet& leadBytes);

struct Wrapped {
  std::string text;
  std::int32_t lineEnds = 0;
};
[[nodiscard]] Wrapped WrapLines(std::string_view text, std::int32_t lineWidth, const LeadByteSet& leadBytes);

[[nodiscard]] std::int32_t CountLines(std::string_view text);

// The quoted text, without its terminator.
[[nodiscard]] std::string PrefixLines(std::string_view text, std::string_view quoteMark);

}  // namespace zanfo::reference
