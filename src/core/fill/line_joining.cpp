// Joining lines: how a line goes on the paragraph of the line before, which
// waits for it (line_filler.h).
#include <algorithm>

#include "core/fill/line_filler.h"

namespace zanfo::fill {

namespace {

// Where two joined lines meet: whether the rules allow a break before the
// second line's text, which follows `last` of the first, after a space when
// `space`. The second line's first few characters settle what waits.
template <typename Unit>
bool BreaksWhereLinesJoin(char32_t last, bool space, const HeldLine<Unit>& held, std::size_t text) noexcept {
  constexpr std::size_t kJoin = 2;
  constexpr std::size_t kLookAhead = 3;
  unicode::LineBreaker breaker(unicode::LineBreakRules::kStrictJapanese);
  bool breaks = false;
  const auto learn = [&](const unicode::BreakOpportunities& found) {
    for (const unicode::BreakOpportunity& at : found) breaks = breaks || at.position == kJoin;
  };
  learn(breaker.Feed(0, last));
  if (space) learn(breaker.Feed(1, U' '));
  for (std::size_t cluster = text; cluster < held.size() && cluster < text + kLookAhead; ++cluster) {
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
  pendingTight_ = shape.endsTight;
  lineStart_ = held_.size();
  ResetLine();
}

// The line goes on the paragraph of the line before, which is written but
// for its last unit and its end: that line's end and the spaces before it
// go, and so do this line's marks and indentation, with one space between
// the two texts, or none for text that joins without spaces. The last unit
// of the line before is placed anew, with what now follows it.
template <typename Unit>
void LineFiller<Unit>::JoinLine(const LinePrefix& prefix, const LineShape& shape) noexcept {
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
  const bool space = hasText && !(pendingTight_ || shape.startsTight);
  held_.Erase(textEnd, prefix.indentation);
  if (space) held_.InsertSpace(textEnd);
  const std::size_t text = textEnd + (space ? 1 : 0);
  if (text < held_.size()) {
    const bool breaks = !fill_.lineBreakRules || BreaksWhereLinesJoin(pendingLast_, space, held_, text);
    held_[text].breakBefore = breaks ? kMayBreak : 0;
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
template void LineFiller<char>::JoinLine(const LinePrefix&, const LineShape&) noexcept;
template void LineFiller<char16_t>::JoinLine(const LinePrefix&, const LineShape&) noexcept;
template std::size_t LineFiller<char>::Flush() noexcept;
template std::size_t LineFiller<char16_t>::Flush() noexcept;

}  // namespace zanfo::fill
