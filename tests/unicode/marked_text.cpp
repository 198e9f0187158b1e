#include "unicode/marked_text.h"

#include <algorithm>
#include <cstdio>

#include "core/unicode/grapheme_break.h"

namespace zanfo::test {
namespace {

constexpr std::string_view kBreak = "\xC3\xB7";    // ÷
constexpr std::string_view kNoBreak = "\xC3\x97";  // ×
constexpr std::string_view kSpaces = " \t";

std::string HexDigits(char32_t c) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
  return digits;
}

}  // namespace

std::optional<MarkedText> ParseMarkedText(std::string_view line) {
  MarkedText marked;
  bool markNext = true;
  bool breaks = false;
  for (std::size_t start = line.find_first_not_of(kSpaces); start != std::string_view::npos;) {
    const std::size_t end = std::min(line.find_first_of(kSpaces, start), line.size());
    const std::string_view token = line.substr(start, end - start);
    if (markNext) {
      if (token != kBreak && token != kNoBreak) return std::nullopt;
      breaks = token == kBreak;
    } else {
      if (token.find_first_not_of("0123456789ABCDEF") != std::string_view::npos) return std::nullopt;
      marked.text += static_cast<char32_t>(std::stoul(std::string(token), nullptr, 16));
      marked.breaksBefore.push_back(breaks);
    }
    markNext = !markNext;
    start = line.find_first_not_of(kSpaces, end);
  }
  // A text ends with a mark, and that is a boundary.
  if (marked.text.empty() || markNext || !breaks) return std::nullopt;
  return marked;
}

std::string ToString(const MarkedText& marked) {
  std::string shown;
  for (std::size_t i = 0; i < marked.text.size(); ++i) {
    shown.append(marked.breaksBefore.at(i) ? kBreak : kNoBreak).append(" ");
    shown.append(HexDigits(marked.text[i])).append(" ");
  }
  return shown.append(kBreak);
}

MarkedText MarkWithGraphemeBreaker(std::u32string_view text) {
  unicode::GraphemeBreaker breaker;
  MarkedText marked{std::u32string(text), {}};
  for (const char32_t c : text) marked.breaksBefore.push_back(breaker.BreaksBefore(unicode::PropertiesOf(c)));
  return marked;
}

}  // namespace zanfo::test
