// Joining lines: how a line goes on the paragraph of the line before, which
// waits for it (line_filler.h).
#include <algorithm>
#include <array>

#include "core/fill/line_filler.h"

namespace zanfo::fill {

namespace {

// How many places where two joined lines meet are told anew: before the
// second line's text and between its first clusters, which that line read
// alone told without what now comes before them (a hyphen that began the
// line began a word; after text, a line may break after it).
constexpr std::size_t kJoinedPlaces = 3;

// Where two joined lines meet: whether the rules allow a break at each of
// the first places of the second line's text, which follows `last` of the
// first, after a space when `space`. One cluster more settles the last.
template <typename Unit>
std::array<bool, kJoinedPlaces> BreaksWhereLinesJoin(char32_t last, bool space, const HeldLine<Unit>& held,
                                                     std::size_t text) noexcept {
  constexpr std::size_t kJoin = 2;
  unicode::LineBreaker breaker(unicode::LineBreakRules::kStrictJapanese);
  std::array<bool, kJoinedPlaces> breaks{};
  const auto learn = [&](const unicode::BreakOpportunities& found) {
    for (const unicode::BreakOpportunity& at : found) {
      if (at.position >= kJoin && at.position < kJoin + kJoinedPlaces) breaks[at.position - kJoin] = true;
    }
  };
  learn(breaker.Feed(0, last));
  if (space) learn(breaker.Feed(1, U' '));
  for (std::size_t cluster = text; cluster < held.size() && cluster <= text + kJoinedPlaces; ++cluster) {
    learn(breaker.Feed(kJoin + cluster - text, held[cluster].first));
  }
  learn(breaker.Finish());
  return breaks;
}

}  // namespace

// The line's end waits for the next line, which may join it.
template <typename Unit>
void LineFiller<Unit>::Wait(View lineEnd, const LineShape& shape) noexcept {
  pending_ = true;
  std::copy(lineEnd.begin(), lineEnd.end(), pendingEnd_.begin());
  pendingEndLength_ = lineEnd.size();
  pendingLast_ = shape.last;
  lineStart_ = held_.size();
  ResetLine();
}

// The line goes on the paragraph of the line before, which is written but
// for its last unit and its end: that line's end and the spaces before it
// go, and so do this line's marks and indentation, with one space between
// the two texts when `spaced`. The last unit of the line before is placed
// anew, with what now follows it.
template <typename Unit>
void LineFiller<Unit>::JoinLine(const LinePrefix& prefix, const LineShape& shape, bool spaced) noexcept {
  std::size_t textEnd = lastTextEnd_;
  bool hasText = lineHasUnit_;
  if (firstLineWaits_) {
    // The paragraph's first line waited whole: it begins now, and nothing
    // of it is placed yet.
    BeginLine(firstLinePrefix_);
    textEnd = TextEnd(firstLinePrefix_.bullet, lineStart_);
    hasText = textEnd > firstLinePrefix_.bullet;
  }
  // A paragraph that indents its first line alone goes on without the
  // indentation, as its next line does.
  if (shape.indentation == 0 && !listItem_ && marksLength_ < continuationLength_) {
    continuationLength_ = marksLength_;
    continuationColumns_ = marksColumns_;
  }
  const bool space = hasText && spaced;
  held_.Erase(textEnd, prefix.indentation);
  if (space) held_.InsertSpace(textEnd);
  const std::size_t text = textEnd + (space ? 1 : 0);
  joinedText_ = text;
  if (text < held_.size() && !fill_.lineBreakRules) {
    held_[text].breakBefore = kMayBreak;
  } else if (text < held_.size()) {
    const std::array<bool, kJoinedPlaces> breaks = BreaksWhereLinesJoin(pendingLast_, space, held_, text);
    held_[text].breakBefore = breaks[0] ? kMayBreak : 0;
    for (std::size_t place = 1; place < kJoinedPlaces && text + place < held_.size(); ++place) {
      std::uint8_t& breakBefore = held_[text + place].breakBefore;
      if ((breakBefore & kUndecided) != 0) continue;
      breakBefore = static_cast<std::uint8_t>((breakBefore & ~kMayBreak) | (breaks[place] ? kMayBreak : 0));
    }
  }
  if (firstLineWaits_) {
    firstLineWaits_ = false;
  } else if (lineHasUnit_) {
    column_ = columnBeforeLast_;
    lineHasUnit_ = unitBeforeLast_;
    placed_ = lastBegin_;
    lastTextEnd_ = textEndBeforeLast_;
  } else {
    placed_ = lastTextEnd_;
  }
  pending_ = false;
  begun_ = true;
}

// What the join looks at in the line: where its text begins and ends, and
// how wide its first unit is: up to the first place the rules let the line
// break outside a token, or without them its first word.
template <typename Unit>
LineSides LineFiller<Unit>::SidesOf(const LinePrefix& prefix, const LineShape& shape) const noexcept {
  LineSides sides;
  const std::size_t text = prefix.bullet;
  const std::size_t end = held_.size();
  if (text >= end) return sides;
  sides.first = held_[text].first;
  sides.endsWithSpace = (held_[end - 1].traits & kSpace) != 0;
  sides.firstUnit = shape.firstWord;
  if (fill_.lineBreakRules) {
    std::size_t unit = text + 1;
    while (unit < end && (held_[unit].breakBefore & (kMayBreak | kInsideToken)) != kMayBreak) ++unit;
    sides.firstUnit = Columns(text, TextEnd(text + 1, unit), 0);
  }
  const std::size_t textEnd = TextEnd(text, end);
  if (fill_.hangingPunctuation && fill_.lineBreakRules && (held_[textEnd - 1].traits & kHangable) != 0) {
    sides.hanging = held_[textEnd - 1].columns;
  }
  return sides;
}

// The line end of the text's line that held cluster `cluster` comes from:
// the line before's, up to where this one joined it; none while this line's
// end is still to come.
template <typename Unit>
std::basic_string_view<Unit> LineFiller<Unit>::LineEndOf(std::size_t cluster) const noexcept {
  if (cluster < lineStart_ || cluster < joinedText_) return View(pendingEnd_.data(), pendingEndLength_);
  return View(lineEnd_.data(), lineEndLength_);
}

// The line before, which waited for this one, ends as it was written.
// Gives how many clusters of the held line were its.
template <typename Unit>
std::size_t LineFiller<Unit>::Flush() noexcept {
  if (!pending_) return 0;
  pending_ = false;
  if (std::exchange(firstLineWaits_, false)) {
    BeginLine(firstLinePrefix_);
    Fill(true, false, lineStart_);
  }
  WriteHeld(written_, lineStart_);
  lines_.LineEnd(pendingEnd_.data(), pendingEndLength_);
  const std::size_t before = lineStart_;
  DropFront(before);
  lineStart_ = 0;
  return before;
}

template void LineFiller<char>::Wait(View, const LineShape&) noexcept;
template void LineFiller<char16_t>::Wait(View, const LineShape&) noexcept;
template void LineFiller<char>::JoinLine(const LinePrefix&, const LineShape&, bool) noexcept;
template void LineFiller<char16_t>::JoinLine(const LinePrefix&, const LineShape&, bool) noexcept;
template LineSides LineFiller<char>::SidesOf(const LinePrefix&, const LineShape&) const noexcept;
template LineSides LineFiller<char16_t>::SidesOf(const LinePrefix&, const LineShape&) const noexcept;
template std::basic_string_view<char> LineFiller<char>::LineEndOf(std::size_t) const noexcept;
template std::basic_string_view<char16_t> LineFiller<char16_t>::LineEndOf(std::size_t) const noexcept;
template std::size_t LineFiller<char>::Flush() noexcept;
template std::size_t LineFiller<char16_t>::Flush() noexcept;

}  // namespace zanfo::fill
