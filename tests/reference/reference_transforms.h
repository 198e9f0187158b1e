// The transforms written plainly, one character at a time, straight from
// what they are meant to do. The optimised transforms must give the same
// bytes on every text; the differential tests compare the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zanfo::reference {

// Each takes the text up to its first NUL, as the transforms do.

[[nodiscard]] std::string ConvertHalfwidthKana(const char* text);

struct Wrapped {
  std::string text;
  std::int32_t lineEnds = 0;
};
[[nodiscard]] Wrapped WrapLines(const char* text, std::int32_t lineWidth);

[[nodiscard]] std::int32_t CountLines(const char* text);

// The quoted text, without its terminator.
[[nodiscard]] std::string PrefixLines(const char* text, std::string_view quoteMark);

}  // namespace zanfo::reference
