// Texts and their cluster boundaries or line break opportunities the way the
// Unicode Character Database writes them in GraphemeBreakTest.txt and
// LineBreakTest.txt: "÷ 0061 × 0301 ÷", hex code points with ÷ where a
// boundary or opportunity falls and × where none does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/unicode/line_break.h"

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

// The text in UTF-8 with a | where a boundary or opportunity falls inside
// it, and control characters as hex: "a |b\x0A|c". FromBars reads it back;
// none when a | stands at either end or beside another.
std::string ToBars(const MarkedText& marked);
std::optional<MarkedText> FromBars(std::u32string_view bars);

// Reads a test file of the installed database in this format, such as
// "auxiliary/LineBreakTest.txt", and calls `check` with each case (none for
// a line that is not in the format) and where it stands in the file, with
// its comment. Gives the number of cases; none when the file is not there.
using CaseCheck = std::function<void(const std::optional<MarkedText>& expected, const std::string& where)>;
std::optional<int> ForEachCase(std::string_view name, const CaseCheck& check);

// The text marked with the boundaries that GraphemeBreaker finds.
MarkedText MarkWithGraphemeBreaker(std::u32string_view text);

struct LineBreakMarks {
  MarkedText marked;
  // Where the breaker went back on its word, if anywhere: an opportunity
  // reported out of order, or at a position that it had called decided.
  std::string brokenPromise;
};

// The text marked with the opportunities that LineBreaker finds, fed one
// character at a time, mandatory or not.
LineBreakMarks MarkWithLineBreaker(std::u32string_view text, unicode::LineBreakRules rules);

}  // namespace zanfo::test
