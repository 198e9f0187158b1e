/*
 * Turns texts with boundary marks from one notation into another and collects the marks that the
 * two breakers find, so that expected and found marks can be compared or printed. Every path meets
 * in MarkedText, whose breaksBefore runs beside text with one flag for each character. ForEachCase
 * reads a database file line by line and hands ParseMarkedText's result to a callback. The
 * boundary at the end of a text is not stored: the parser demands it and ToString writes it again.
 */
#include "unicode/marked_text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/unicode/grapheme_break.h"
#include "core/unicode/line_break.h"
#include "core/unicode/utf.h"
#include "unicode/ucd_file.h"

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

// Marks and code points must alternate, a mark first, and markNext says which is due. "÷ 0061 ×
// 0301 ÷" gives the characters 0x61 and 0x301 with the flags true and false. The closing ÷ leaves
// markNext false and breaks true, which the last check asks for.
std::optional<MarkedText> ParseMarkedText(std::string_view line) {
  MarkedText marked;
  bool markNext = true;
  bool breaks = false;
  for (std::size_t start = line.find_first_not_of(kSpaces); start != std::string_view::npos;) {
    // The last token has no space after it; min turns that npos into the line's length, from which
    // the next search finds nothing and ends the loop.
    const std::size_t end = std::min(line.find_first_of(kSpaces, start), line.size());
    const std::string_view token = line.substr(start, end - start);
    if (markNext) {
      if (token != kBreak && token != kNoBreak) return std::nullopt;
      breaks = token == kBreak;
    } else {
      // Checked before std::stoul, which would also take a sign, a 0x prefix or lower case, and
      // would stop quietly at the first character it cannot read.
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

std::string ToBars(const MarkedText& marked) {
  std::string shown;
  for (std::size_t i = 0; i < marked.text.size(); ++i) {
    const char32_t c = marked.text[i];
    // The flag of the first character is never shown, so texts that differ in that flag alone look
    // the same here.
    if (i > 0 && marked.breaksBefore.at(i)) shown += '|';
    if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
      shown += escaped;
    } else {
      char utf8[unicode::Utf8::kMaxUnits];
      shown.append(utf8, unicode::Utf8::Encode(c, utf8));
    }
  }
  return shown;
}

// `breaks` remembers a bar until the next character takes it: U"a|b" gives the flags false and
// true. The first flag is thus false, while ParseMarkedText may set it. An empty input gives an
// empty text, not none.
std::optional<MarkedText> FromBars(std::u32string_view bars) {
  MarkedText marked;
  bool breaks = false;
  for (const char32_t c : bars) {
    if (c == U'|') {
      if (marked.text.empty() || breaks) return std::nullopt;
      breaks = true;
      continue;
    }
    marked.text += c;
    marked.breaksBefore.push_back(breaks);
    breaks = false;
  }
  if (breaks) return std::nullopt;
  return marked;
}

std::optional<int> ForEachCase(std::string_view name, const CaseCheck& check) {
  std::ifstream in(UcdPath(name));
  if (!in) return std::nullopt;
  int cases = 0;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::size_t comment = line.find('#');
    const std::string_view data = std::string_view(line).substr(0, comment);
    // Blank lines and lines with a comment alone are no cases, but they have been counted in
    // lineNumber, so that the place reported matches the file.
    if (data.find_first_not_of(kSpaces) == std::string_view::npos) continue;
    ++cases;
    check(ParseMarkedText(data), std::string(name) + ":" + std::to_string(lineNumber) + " " +
                                     (comment == std::string::npos ? line : line.substr(comment)));
  }
  return cases;
}

MarkedText MarkWithGraphemeBreaker(std::u32string_view text) {
  unicode::GraphemeBreaker breaker;
  MarkedText marked{std::u32string(text), {}};
  for (const char32_t c : text) marked.breaksBefore.push_back(breaker.BreaksBefore(unicode::PropertiesOf(c)));
  return marked;
}

LineBreakMarks MarkWithLineBreaker(std::u32string_view text, unicode::LineBreakRules rules) {
  unicode::LineBreaker breaker(rules);
  // All flags start as false because an opportunity may be reported later than its character was
  // fed; `take` sets them by position.
  LineBreakMarks marks{{std::u32string(text), std::vector<bool>(text.size(), false)}, {}};
  std::optional<std::size_t> previous;
  // Every opportunity is at the position just fed or at the one undecided
  // before, and comes after the ones before it.
  const auto take = [&](const unicode::BreakOpportunities& found, std::optional<std::size_t> newest,
                        std::optional<std::size_t> undecided) {
    for (const unicode::BreakOpportunity& at : found) {
      // An empty optional equals no position, so an absent `newest` or `undecided` allows nothing.
      const bool expected = at.position == newest || at.position == undecided;
      if (!expected || (previous && at.position <= *previous)) {
        marks.brokenPromise += "unexpected opportunity at " + std::to_string(at.position) + "; ";
        continue;
      }
      marks.marked.breaksBefore[at.position] = true;
      previous = at.position;
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Read in a statement of its own before Feed, which may change it: as arguments of one call
    // the two would be evaluated in no fixed order.
    const std::optional<std::size_t> undecided = breaker.undecided();
    take(breaker.Feed(i, text[i]), i, undecided);
  }
  const std::optional<std::size_t> undecided = breaker.undecided();
  // Finish brings no new character, so the position left undecided is the only one it may report.
  take(breaker.Finish(), std::nullopt, undecided);
  if (breaker.undecided()) marks.brokenPromise += "undecided after Finish; ";
  return marks;
}

}  // namespace zanfo::test
