#include "core/fill/paragraphs.h"

#include <algorithm>

namespace zanfo::fill {

namespace {

// Without three lines to tell the sender's width, it is taken as at least
// this, or the fill's own width when that is narrower: the widest of a line
// or two says little, and two short lines of an address would pass for a
// paragraph wrapped at their width.
constexpr std::int64_t kNarrowestGuess = 60;
// Lines that nearly reach one width tell it when there are this many.
constexpr std::size_t kTellingLines = 3;
// Narrower lines tell no width, however many: names one a line, or verse.
constexpr std::int64_t kNarrowestTold = 30;
// A line nearly reaches a width when it is at most a tenth narrower.
constexpr std::int64_t kNearlyDivisor = 10;
// A line ended at the width even where the next unit was up to a twelfth
// of it narrower than the room it left, as fillers that balance their lines
// leave them.
constexpr std::int64_t kBalanceDivisor = 12;
// A byte wrap is told by this many lines in a row that end at exactly one
// width, one of them at a space or before one.
constexpr std::size_t kCutLines = 3;

std::int64_t Nearly(std::int64_t width) noexcept { return width / kNearlyDivisor; }

// Hangul, whose words are spaced as Latin ones are.
bool IsHangul(char32_t c) noexcept {
  return (c >= U'\u1100' && c <= U'\u11FF') || (c >= U'\u3130' && c <= U'\u318F') ||
         (c >= U'\uA960' && c <= U'\uA97F') || (c >= U'\uAC00' && c <= U'\uD7FF');
}

}  // namespace

bool JoinsTight(char32_t c, bool tight) noexcept { return tight && !IsHangul(c); }

Joint Paragraphs::Next(const LineShape& line, const LineSides& sides, std::uint64_t marksKey) noexcept {
  const bool newMarks = marksKey != lastMarks_;
  if (line.blank || newMarks) {
    blockTop_ = true;
    inHeaders_ = false;
    inSignature_ = false;
    widthCount_ = 0;
    cutLines_ = 0;
  }
  if (line.signature) inSignature_ = true;
  LineShape read = line;
  read.header = line.header && (blockTop_ || inHeaders_);
  inHeaders_ = read.header;
  if (!line.blank) blockTop_ = false;
  const std::int64_t width = line.width - sides.hanging;
  if (MayGoOn(read)) Remember(width);

  // The run of lines that end at exactly one width, this one included: a
  // byte wrap cut the line before inside its text, and a space that begins
  // this one was the sender's.
  // A space that ends a cut line is one column of it. Lines that end in
  // Japanese or Chinese text join without a space in any case, and a filled
  // one ends at the width often: they make no run.
  const std::int64_t cutWidth = width + (sides.endsWithSpace ? 1 : 0);
  const bool cuttable = MayGoOn(read) && !line.endsTight;
  const bool atCut = cuttable && cutLines_ > 0 && cutWidth == cutWidth_;
  const std::size_t run = atCut ? cutLines_ + 1 : 0;
  // Lines wrapped by words end at one width now and then, but never at a
  // space before a word, nor begin with a space the paragraph does not: a
  // byte wrap's lines do, once in a few. (A filled line ends at a space
  // before Japanese text, and after Japanese or Chinese text before any
  // other, where the fill keeps the space it broke at.)
  const bool keptSpace = last_.endsTight && !IsHangul(last_.last);
  const bool spaced =
      (before_ && lastSides_.endsWithSpace && !keptSpace && !JoinsTight(sides.first, line.startsTight)) ||
      (line.indentation == 1 && paragraphIndentation_ == 0);
  const bool cutSpaced = atCut ? cutSpaced_ || spaced : cutSpaced_;
  const bool cut = std::max(run, cutLines_) >= kCutLines && cutSpaced && !lastSides_.endsWithSpace;
  const bool continuesIndentation = line.indentation == paragraphIndentation_ || line.indentation == 0 ||
                                    (cut && paragraphIndentation_ == 0 && line.indentation == 1);
  Joint joint = Joint::kApart;
  const bool nextSection = line.section && last_.section;
  if (before_ && !newMarks && MayGoOn(read) && !line.listItem && !nextSection && continuesIndentation) {
    joint = JointOf(line, sides, cut);
  }
  if (joint == Joint::kApart) paragraphIndentation_ = line.hangingIndentation;

  if (!cuttable) {
    cutLines_ = 0;
  } else if (atCut) {
    ++cutLines_;
    cutSpaced_ = cutSpaced;
  } else {
    cutWidth_ = cutWidth;
    cutLines_ = 1;
    cutSpaced_ = spaced;
  }
  before_ = MayGoOn(read);
  last_ = read;
  lastSides_ = sides;
  lastMarks_ = marksKey;
  return joint;
}

// How the line goes on the line before, or that it does not; `cut` when a
// byte wrap cut the line before inside its text.
Joint Paragraphs::JointOf(const LineShape& line, const LineSides& sides, bool cut) const noexcept {
  const bool tight = JoinsTight(last_.last, last_.endsTight) || JoinsTight(sides.first, line.startsTight);
  Joint joint = Joint::kSpace;
  if (!lastSides_.endsWithSpace && (tight || (cut && line.indentation == 0))) joint = Joint::kNothing;

  const SenderWidth sender = FindSenderWidth();
  const std::int64_t balance = sender.told ? sender.columns / kBalanceDivisor : 0;
  const std::int64_t space = joint == Joint::kSpace ? 1 : 0;
  const std::int64_t lastWidth = last_.width - lastSides_.hanging;
  return lastWidth + space + sides.firstUnit > sender.columns - balance ? joint : Joint::kApart;
}

// The width that most of the remembered lines nearly reach, the widest of
// those that tie.
Paragraphs::SenderWidth Paragraphs::FindSenderWidth() const noexcept {
  const std::size_t count = std::min(widthCount_, widths_.size());
  std::int64_t best = 0;
  std::size_t bestReached = 0;
  for (std::size_t candidate = 0; candidate < count; ++candidate) {
    const std::int64_t width = widths_[candidate];
    const std::size_t reached = static_cast<std::size_t>(
        std::count_if(widths_.begin(), widths_.begin() + static_cast<std::ptrdiff_t>(count),
                      [&](std::int64_t other) { return other <= width && other >= width - Nearly(width); }));
    if (reached > bestReached || (reached == bestReached && width > best)) {
      best = width;
      bestReached = reached;
    }
  }
  if (bestReached >= kTellingLines && best >= kNarrowestTold) return {best, true};
  return {std::max(best, std::min(kNarrowestGuess, fillWidth_)), false};
}

void Paragraphs::Remember(std::int64_t width) noexcept {
  widths_[widthCount_ % widths_.size()] = width;
  ++widthCount_;
}

void Paragraphs::Unread() noexcept {
  before_ = false;
  blockTop_ = false;
  inHeaders_ = false;
  cutLines_ = 0;
}

std::uint64_t MarksKey(const void* units, std::size_t bytes) noexcept {
  // FNV-1a: marks are a few bytes, and told apart, not guarded.
  constexpr std::uint64_t kOffset = 0xCBF29CE484222325;
  constexpr std::uint64_t kPrime = 0x100000001B3;
  std::uint64_t key = kOffset ^ bytes;
  const auto* byte = static_cast<const unsigned char*>(units);
  for (std::size_t at = 0; at < bytes; ++at) key = (key ^ byte[at]) * kPrime;
  return key;
}

}  // namespace zanfo::fill
