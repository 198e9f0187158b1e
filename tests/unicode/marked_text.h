// Texts and their cluster boundaries the way the Unicode Character Database
// writes them in GraphemeBreakTest.txt: "÷ 0061 × 0301 ÷", hex code points
// with ÷ where a boundary falls and × where none does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanfo::test {

struct MarkedText {
  std::u32string text;
  // For each character, whether a boundary falls before it. The end of a
  // text is always one.
  std::vector<bool> breaksBefore;
};

// None when `line` is not in that format.
std::optional<MarkedText> ParseMarkedText(std::string_view line);

std::string ToString(const MarkedText& marked);

// The text marked with the boundaries that GraphemeBreaker finds.
MarkedText MarkWithGraphemeBreaker(std::u32string_view text);

}  // namespace zanfo::test
