#include "core/fill/character_line.h"

#include <algorithm>

#include "core/scan/first_above.h"
#include "core/unicode/line_break.h"
#include "core/unicode/line_break_properties.h"

namespace zanfo::fill {

namespace {

// How many places before the end of a line are asked of the line breaker at
// first, going back until one fits: Japanese text may break before almost
// any character; each further window is twice as long, up to the longest.
constexpr std::size_t kFirstWindow = 4;
constexpr std::size_t kLongestWindow = 32;

// Whether the line breaker knows the same after this character, whatever
// came before it: after a letter or an ideograph, it may start afresh.
bool StartsAfresh(std::uint8_t record) noexcept {
  const unicode::LineBreakProperties properties = unicode::LineBreakPropertiesOfRecord(record);
  const unicode::LineBreakClass c = properties.lineBreak();
  return c == unicode::LineBreakClass::kAl || (c == unicode::LineBreakClass::kId && !properties.unassignedPictographic());
}

// Sets `breaks[at - low]` for each place `at` in (low, high] where the rules
// allow a line to break: the line breaker is fed from the last character at
// or before `low` after which it may start afresh, or from the line's start,
// until every place up to `high` is decided. A line of plain words needs no
// line breaker: it may break after spaces, before a letter or a digit.
template <typename Unit>
void MarkBreaks(const CharacterLine<Unit>& line, std::size_t low, std::size_t high, std::uint8_t* breaks) noexcept {
  if (line.plainWords) {
    for (std::size_t at = low + 1; at <= high; ++at) {
      const char32_t c = line.codePoints[at];
      const bool letterOrDigit = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
      breaks[at - low] = (line.traits[at - 1] & kSpace) != 0 && letterOrDigit;
    }
    return;
  }
  std::size_t from = low;
  while (from > 0 && !StartsAfresh(line.records[from])) --from;
  unicode::LineBreaker breaker(unicode::LineBreakRules::kStrictJapanese);
  const auto learn = [&](const unicode::BreakOpportunities& found) {
    for (const unicode::BreakOpportunity& at : found) {
      if (at.position > low && at.position <= high) breaks[at.position - low] = 1;
    }
  };
  for (std::size_t at = from; at < line.characters; ++at) {
    learn(breaker.Feed(at, line.codePoints[at], unicode::LineBreakPropertiesOfRecord(line.records[at])));
    if (at < high) continue;
    const std::optional<std::size_t> waiting = breaker.undecided();
    if (!waiting || *waiting > high) return;
  }
  learn(breaker.Finish());
}

}  // namespace

template <typename Unit>
std::optional<std::size_t> FindLineBegins(const CharacterLine<Unit>& line, std::int64_t width, bool hanging,
                                          std::uint16_t* begins) noexcept {
  const std::size_t characters = line.characters;
  // The columns of the text from `begin` to `end` that count towards the
  // width: not a closing 。 or 、 at its end that may hang.
  const auto counted = [&](std::size_t begin, std::size_t end) {
    std::int64_t columns = line.Columns(begin, end);
    if (hanging && (line.traits[end - 1] & kHangable) != 0) columns -= line.Columns(end - 1, end);
    return columns;
  };
  // A place between two characters of one token, or before a quote-mark
  // character, where the filler breaks only for a token too wide.
  const auto insideToken = [&](std::size_t at) {
    constexpr std::uint8_t kApart = kBlank | kTight;
    return ((line.traits[at - 1] & kApart) == 0 && (line.traits[at] & kApart) == 0) ||
           (line.traits[at] & kMarkCharacter) != 0;
  };
  const std::size_t lineTextEnd = line.TextEnd(0, characters);
  std::array<std::uint8_t, kLongestWindow + 1> breaks{};
  std::size_t count = 0;
  // Each line begins at a character that is no space.
  for (std::size_t begin = 0; counted(begin, lineTextEnd) > width;) {
    // The first character past the width, and the spaces after it: a place
    // after them is the last where the text before it may still fit.
    const std::uint32_t* const past =
        scan::FirstAbove(line.columns.data() + begin + 1, line.columns.data() + characters + 1,
                         line.columns[begin] + static_cast<std::uint32_t>(width));
    std::size_t last = static_cast<std::size_t>(past - line.columns.data());
    while (last < characters && (line.traits[last] & kTrailing) != 0) ++last;
    last = std::min(last, characters - 1);
    // The last place where the text fits, the places asked a window at a
    // time going back; failing that, the first place after `begin`.
    std::size_t chosen = 0;
    std::size_t first = 0;
    for (std::size_t high = last, window = kFirstWindow; high > begin && chosen == 0;
         window = std::min(2 * window, kLongestWindow)) {
      const std::size_t low = high - std::min(high - begin, window);
      std::fill(breaks.begin(), breaks.end(), 0);
      MarkBreaks(line, low, high, breaks.data());
      for (std::size_t at = high; at > low; --at) {
        if (breaks[at - low] == 0) continue;
        if (counted(begin, line.TextEnd(begin + 1, at)) <= width) {
          chosen = at;
          break;
        }
        first = at;
      }
      high = low;
    }
    if (chosen == 0) chosen = first;
    // Whether the filler takes a place inside a token depends on the whole
    // token; without any place, the unit goes on past the width.
    if (chosen == 0 || insideToken(chosen)) return std::nullopt;
    begins[count++] = static_cast<std::uint16_t>(chosen);
    begin = chosen;
  }
  return count;
}

template std::optional<std::size_t> FindLineBegins(const CharacterLine<char>&, std::int64_t, bool,
                                                   std::uint16_t*) noexcept;
template std::optional<std::size_t> FindLineBegins(const CharacterLine<char16_t>&, std::int64_t, bool,
                                                   std::uint16_t*) noexcept;

}  // namespace zanfo::fill
