#include "core/fill/line_filler.h"

#include <algorithm>

#include "core/fill/cluster_traits.h"
#include "core/unicode/character_properties.h"
#include "core/unicode/line_break_properties.h"

namespace zanfo::fill {

namespace {

// A position for the line breaker: each cluster's first character has its
// own even one, and the characters after it share the odd one after it, so
// that a break inside a cluster is told apart and passed over.
constexpr std::size_t FirstPosition(std::size_t cluster) noexcept { return 2 * cluster; }
constexpr std::size_t InnerPosition(std::size_t cluster) noexcept { return 2 * cluster + 1; }

// ASCII letters and digits: a line never breaks between two of them.
template <typename Unit>
bool IsAlphanumeric(Unit unit) noexcept {
  return (unit >= Unit{'a'} && unit <= Unit{'z'}) || (unit >= Unit{'A'} && unit <= Unit{'Z'}) ||
         (unit >= Unit{'0'} && unit <= Unit{'9'});
}

// Whether one space where a line breaks, between `before` and `after` with
// their traits, stays at the end of the line: between Japanese or Chinese
// text and other text it is the writer's to put or leave out, and joining
// the two again finds it there.
bool SpaceStaysAtBreak(char32_t before, std::uint8_t beforeTraits, char32_t after, std::uint8_t afterTraits) noexcept {
  return JoinsTight(before, (beforeTraits & kTight) != 0) != JoinsTight(after, (afterTraits & kTight) != 0);
}

}  // namespace

template <typename Unit>
LineFiller<Unit>::LineFiller(const EngineSettings& settings, View quoteMark, int quoteMarkColumns,
                             LineWriter<Unit>& lines) noexcept
    : width_(settings.wrapWidth.value_or(0)),
      fill_(settings.fill),
      quoteMark_(quoteMark),
      quoteMarkColumns_(quoteMarkColumns),
      lines_(lines) {
  ResetLine();
}

template <typename Unit>
void LineFiller<Unit>::Cluster(const ClusterText<Unit>& cluster) noexcept {
  if (mode_ == Mode::kPlain) {
    lines_.Cluster(cluster);
    return;
  }
  if (mode_ == Mode::kVerbatim) {
    lines_.Text(cluster.units, cluster.length());
    return;
  }
  Hold(cluster.length(), cluster.characters);
  if (mode_ != Mode::kHolding) {
    Cluster(cluster);
    return;
  }
  const std::uint8_t traits = TraitsOf(cluster);
  const std::size_t index = fed_;
  held_.Append(cluster, traits, BreakBefore(traits));
  if (fill_.lineBreakRules) {
    for (std::size_t character = 0; character < cluster.characters; ++character) {
      Feed(index, cluster.codePoints[character], cluster.records[character], character == 0);
    }
    Settle(index);
  }
  if (deciding_) CheckPlain();
}

template <typename Unit>
void LineFiller<Unit>::PrintableAscii(const Unit* units, std::size_t count) noexcept {
  std::size_t at = 0;
  while (at < count) {
    if (mode_ == Mode::kPlain) {
      lines_.PlainPieces(units + at, count - at);
      return;
    }
    if (mode_ == Mode::kVerbatim) {
      lines_.Text(units + at, count - at);
      return;
    }
    // As many at once as there is room for; one at a time while each may
    // end the wait for the line's prefix, or needs room made.
    std::size_t end = at + 1;
    if (deciding_ || held_.Room() == 0) {
      Hold(1, 1);
      if (mode_ != Mode::kHolding) continue;
    } else {
      end = at + std::min(count - at, held_.Room());
    }
    for (; at < end; ++at) TakeAscii(units, count, at);
    if (deciding_) CheckPlain();
  }
}

// Holds the character at `at` of a run of printable ASCII; there is room.
template <typename Unit>
void LineFiller<Unit>::TakeAscii(const Unit* units, std::size_t count, std::size_t at) noexcept {
  const Unit unit = units[at];
  const std::uint8_t traits = AsciiTraits(static_cast<char32_t>(unit));
  const std::size_t index = fed_;
  // Inside a run of letters and digits no line breaks, and the line breaker
  // learns nothing it does not learn from the run's ends.
  const bool inside = fill_.lineBreakRules && at > 0 && at + 1 < count && IsAlphanumeric(units[at - 1]) &&
                      IsAlphanumeric(unit) && IsAlphanumeric(units[at + 1]);
  std::uint8_t breakBefore = BreakBefore(traits);
  if (inside) breakBefore = static_cast<std::uint8_t>(breakBefore & kInsideToken);
  held_.AppendAscii(unit, traits, breakBefore);
  if (fill_.lineBreakRules && !inside) {
    const auto c = static_cast<char32_t>(unit);
    Feed(index, c, unicode::RecordNumberOf(c), true);
    Settle(index);
  }
}

template <typename Unit>
void LineFiller<Unit>::EndLine(View lineEnd) noexcept {
  if (mode_ != Mode::kHolding) {
    WriteLineEnd(lineEnd);
    ResetLine();
    return;
  }
  if (fill_.lineBreakRules) {
    LearnBreaks(breaker_.Finish());
    Settle(fed_);
  }
  std::copy(lineEnd.begin(), lineEnd.end(), lineEnd_.begin());
  lineEndLength_ = lineEnd.size();
  if (begun_) {
    // A long line, begun when it outgrew the room.
    Fill(true, false, held_.size());
    EndWrittenLine(lineEnd);
    return;
  }
  if (held_.size() == lineStart_ && lineEnd.empty()) {
    // The text ended with a line end.
    Flush();
    ResetLine();
    return;
  }
  LinePrefix prefix = PrefixOf(true);
  if (Columns(prefix.first, prefix.marks, 0) >= width_) {
    // Marks as wide as the width leave no room for text: the line stays.
    Flush();
    if (fill_.paragraphReflow) paragraphs_.Unread();
    WriteHeld(0, held_.size());
    WriteLineEnd(lineEnd);
    held_.Clear();
    ResetLine();
    return;
  }
  LineShape shape;
  Joint joint = Joint::kApart;
  if (fill_.paragraphReflow) {
    shape = ShapeOf(held_, prefix);
    const View marks = held_.Units(prefix.first, prefix.marks);
    joint = paragraphs_.Next(shape, SidesOf(prefix, shape), MarksKey(marks.data(), marks.size() * sizeof(Unit)));
    if (!pending_ || !held_.HasRoom(1, 1)) joint = Joint::kApart;
  }
  const bool mayGoOn = fill_.paragraphReflow && !lineEnd.empty() && paragraphs_.MayGoOn(shape);
  if (joint != Joint::kApart) {
    JoinLine(prefix, shape, joint == Joint::kSpace);
  } else {
    prefix = Bounded(Shifted(prefix, Flush()));
    if (mayGoOn) {
      // The first line of a paragraph waits whole: what the lines it wraps
      // into begin with depends on how the next line goes on.
      firstLinePrefix_ = prefix;
      firstLineWaits_ = true;
      Wait(lineEnd, shape);
      return;
    }
    BeginLine(prefix);
  }
  Fill(true, false, held_.size());
  if (mayGoOn) {
    Wait(lineEnd, shape);
    return;
  }
  EndWrittenLine(lineEnd);
}

template <typename Unit>
bool LineFiller<Unit>::TakeLine(const CharacterLine<Unit>& line, View lineEnd) noexcept {
  if (!TakesLines() || mode_ != Mode::kHolding || !held_.empty()) return false;
  // Blanks that begin a line are its indentation, or wait as a unit.
  if (line.characters == 0 || (line.traits[0] & kBlank) != 0 || !HasNoPrefix(line)) return false;
  std::array<std::uint16_t, CharacterLine<Unit>::kUnits> begins;
  const std::optional<std::size_t> breaks = FindLineBegins(line, width_, fill_.hangingPunctuation, begins.data());
  if (!breaks) return false;
  std::size_t begin = 0;
  for (std::size_t next = 0; next <= *breaks; ++next) {
    const bool last = next == *breaks;
    // Where the line breaks, the spaces before the break are not written,
    // but for one that the line's end keeps.
    std::size_t end = last ? line.characters : line.TextEnd(begin, begins[next]);
    if (!last && begins[next] == end + 1 && (line.traits[end] & kSpace) != 0 &&
        SpaceStaysAtBreak(line.codePoints[end - 1], line.traits[end - 1], line.codePoints[end + 1],
                          line.traits[end + 1])) {
      ++end;
    }
    lines_.Text(line.units + line.begins[begin], line.Length(begin, end));
    if (last) break;
    // A break ends its line as the text's line end does.
    lines_.LineEnd(lineEnd.data(), lineEnd.size());
    begin = begins[next];
  }
  WriteLineEnd(lineEnd);
  return true;
}

// Whether the line read whole has no marks, indentation nor bullet: its first
// characters are held until the prefix is known, and let go.
template <typename Unit>
bool LineFiller<Unit>::HasNoPrefix(const CharacterLine<Unit>& line) noexcept {
  if (!fill_.readsMarks()) return true;
  // A prefix is known after a few characters, or taken for one.
  constexpr std::size_t kEnough = 32;
  LinePrefix prefix;
  prefix.open = true;
  for (std::size_t at = 0; at < std::min(line.characters, kEnough) && prefix.open; ++at) {
    const bool held = (line.traits[at] & kHeld) != 0;
    const auto length = static_cast<std::uint16_t>(line.Length(at, at + 1));
    const auto columns = static_cast<std::uint8_t>(line.Columns(at, at + 1));
    const std::uint8_t heldWidth = held ? columns : 0;
    held_.Append({line.units + line.begins[at], &length, &heldWidth, &line.codePoints[at], &line.records[at], 1, held,
                  columns},
                 line.traits[at], 0);
    prefix = FindPrefix(held_, 0, quoteMark_, at + 1 == line.characters, true);
  }
  held_.Clear();
  return !prefix.open && prefix.empty();
}

// The line's text after its prefix, and what the greedy fill has placed of
// it: `held_` holds the line from cluster `written_` on, which is placed up
// to `placed_`. The written line goes out when it breaks or ends, so that a
// join can still place its last unit (from `lastBegin_`, its text ending at
// `lastTextEnd_`) anew together with what follows it.
template <typename Unit>
void LineFiller<Unit>::Fill(bool final, bool roomFull, std::size_t end) noexcept {
  while (placed_ < end) {
    const std::optional<std::size_t> unitEnd = UnitEnd(placed_, end, final, roomFull);
    if (!unitEnd) return;
    Place(placed_, *unitEnd);
  }
}

// Where the unit that begins at `begin` ends: at the next place the line
// may break, but for places inside a token, which count only when the token
// is too wide for a line of its own; a token found so has them all count
// from then on. None while the held text cannot tell.
template <typename Unit>
std::optional<std::size_t> LineFiller<Unit>::UnitEnd(std::size_t begin, std::size_t end, bool final,
                                                     bool roomFull) noexcept {
  // A unit that begins a line has that line's room; one after another unit
  // would begin the next. A paragraph's first line may be indented further
  // than the lines after it, which have more room.
  const std::int64_t start = lineHasUnit_ ? continuationColumns_ : column_;
  const auto tooWide = [&](std::size_t tokenEnd) {
    return Columns(begin, TextEnd(begin + 1, tokenEnd), start) > width_ - start;
  };
  const auto breaksInside = [&](std::size_t tokenEnd) {
    std::size_t first = tokenEnd;
    for (std::size_t at = tokenEnd - 1; at > begin; --at) {
      if ((held_[at].breakBefore & kMayBreak) == 0) continue;
      held_[at].breakBefore = static_cast<std::uint8_t>(held_[at].breakBefore & ~kInsideToken);
      first = at;
    }
    return first;
  };
  bool inside = false;
  for (std::size_t at = begin + 1;; ++at) {
    if (at == end) {
      if (final) return inside && tooWide(at) ? breaksInside(at) : at;
      // A token that outgrows the room breaks inside once it is too wide.
      if (roomFull && inside && tooWide(at)) return breaksInside(at);
      return std::nullopt;
    }
    const std::uint8_t breakBefore = held_[at].breakBefore;
    if ((breakBefore & kUndecided) != 0) return std::nullopt;
    if ((breakBefore & kMayBreak) == 0) continue;
    if ((breakBefore & kInsideToken) == 0 || unitGoesOn_) return inside && tooWide(at) ? breaksInside(at) : at;
    inside = true;
  }
}

// Places the unit from `begin` to `end` on the line, or on the next when it
// cannot fit. Spaces and tabs at its end wait: they are written only when
// the next unit follows on the same line, or the text's line ends after
// them.
template <typename Unit>
void LineFiller<Unit>::Place(std::size_t begin, std::size_t end) noexcept {
  std::size_t textEnd = TextEnd(begin, end);
  if (unitGoesOn_) {
    // The rest of a unit too long for the room, which is placed already.
    column_ += Columns(begin, textEnd, column_);
    unitGoesOn_ = false;
  } else if (textEnd == begin) {
    if (lineHasUnit_) {
      // Spaces after spaces: they wait with them.
      placed_ = end;
      return;
    }
    // Spaces that begin the text stay where they are.
    WriteHeld(written_, end);
    column_ += Columns(begin, end, column_);
    written_ = end;
    lastBegin_ = end;
    textEnd = end;
  } else {
    const std::int64_t spaces = lineHasUnit_ ? Columns(lastTextEnd_, begin, column_) : 0;
    std::int64_t columns = Columns(begin, textEnd, column_ + spaces);
    std::int64_t counted = columns;
    if (fill_.hangingPunctuation && fill_.lineBreakRules && (held_[textEnd - 1].traits & kHangable) != 0) {
      counted -= held_[textEnd - 1].columns;
    }
    if (lineHasUnit_ && column_ + spaces + counted > width_) {
      BreakLine(begin);
      columns = Columns(begin, textEnd, column_);
    } else if (lineHasUnit_) {
      columnBeforeLast_ = column_;
      textEndBeforeLast_ = lastTextEnd_;
      unitBeforeLast_ = true;
      column_ += spaces;
    } else {
      columnBeforeLast_ = column_;
      textEndBeforeLast_ = begin;
      unitBeforeLast_ = false;
    }
    lastBegin_ = begin;
    column_ += columns;
    lineHasUnit_ = true;
  }
  lastTextEnd_ = textEnd;
  placed_ = end;
}

// Ends the written line before the unit at `next`: the spaces before it are
// not written, the line end is that of the text's line the break falls in,
// and the next line begins with the continuation.
template <typename Unit>
void LineFiller<Unit>::BreakLine(std::size_t next) noexcept {
  std::size_t end = lastTextEnd_;
  if (end > 0 && next == end + 1 && (held_[end].traits & kSpace) != 0 &&
      SpaceStaysAtBreak(held_[end - 1].first, held_[end - 1].traits, held_[next].first, held_[next].traits)) {
    ++end;
  }
  WriteHeld(written_, end);
  const View lineEnd = LineEndOf(lastTextEnd_ - 1);
  if (lineEnd.empty()) {
    lines_.Break();
  } else {
    lines_.LineEnd(lineEnd.data(), lineEnd.size());
  }
  lines_.Text(continuation_.data(), continuationLength_);
  column_ = continuationColumns_;
  columnBeforeLast_ = column_;
  unitBeforeLast_ = false;
  lineHasUnit_ = false;
  written_ = next;
}

// Writes the line's prefix, and keeps what each line it wraps into begins
// with: the marks and the indentation, and blanks as wide as a list item's
// bullet, as long as they leave room for text.
template <typename Unit>
void LineFiller<Unit>::BeginLine(const LinePrefix& prefix) noexcept {
  const std::int64_t marks = Columns(prefix.first, prefix.marks, 0);
  const std::int64_t indented = Columns(prefix.first, prefix.indentation, 0);
  const std::int64_t hung = Columns(prefix.first, prefix.bullet, 0);
  const bool keepsIndentation = indented < width_;
  const View repeated = held_.Units(prefix.first, keepsIndentation ? prefix.indentation : prefix.marks);
  std::size_t blanks = keepsIndentation && hung < width_ ? static_cast<std::size_t>(hung - indented) : 0;
  if (repeated.size() + blanks > continuation_.size()) blanks = 0;
  std::copy(repeated.begin(), repeated.end(), continuation_.begin());
  std::fill_n(continuation_.begin() + static_cast<std::ptrdiff_t>(repeated.size()), blanks, Unit{' '});
  continuationLength_ = repeated.size() + blanks;
  continuationColumns_ = (keepsIndentation ? indented : marks) + static_cast<std::int64_t>(blanks);
  marksLength_ = held_.Units(prefix.first, prefix.marks).size();
  marksColumns_ = marks;
  listItem_ = prefix.listItem();

  WriteHeld(prefix.first, prefix.bullet);
  column_ = hung;
  columnBeforeLast_ = hung;
  lineHasUnit_ = false;
  unitBeforeLast_ = false;
  written_ = placed_ = lastBegin_ = lastTextEnd_ = textEndBeforeLast_ = prefix.bullet;
  begun_ = true;
}

// Makes room for a cluster of `units` and `characters` in the held line: a
// line that outgrows the room is filled as far as it can be, and what is
// written goes.
template <typename Unit>
void LineFiller<Unit>::Hold(std::size_t units, std::size_t characters) noexcept {
  if (held_.HasRoom(units, characters)) return;
  if (!begun_) {
    // A long line joins no other: the line before ends.
    Flush();
    if (fill_.paragraphReflow) paragraphs_.Unread();
    LinePrefix prefix = PrefixOf(false);
    if (Columns(prefix.first, prefix.marks, 0) >= width_) {
      GoVerbatim();
      return;
    }
    // A prefix that outgrows the room is none.
    if (prefix.open) prefix = {};
    deciding_ = false;
    BeginLine(Bounded(prefix));
  }
  Fill(false, true, held_.size());
  // What is placed before the last unit is written: a join can only place
  // that unit anew.
  WriteHeld(written_, textEndBeforeLast_);
  written_ = std::max(written_, textEndBeforeLast_);
  DropFront(written_);
  if (held_.HasRoom(units, characters)) return;
  // The last unit, with the spaces before it, fills the room: it stays.
  WriteHeld(written_, lastTextEnd_);
  written_ = lastTextEnd_;
  DropFront(written_);
  if (held_.HasRoom(units, characters)) return;
  // A unit longer than the room: placed in part, and written, spaces and
  // all, as no line breaks inside it; the rest of it goes on.
  Place(placed_, held_.size());
  WriteHeld(written_, held_.size());
  written_ = placed_ = lastTextEnd_ = held_.size();
  unitGoesOn_ = true;
  DropFront(written_);
}

// What the line breaker says of the cluster fed as `index`, and whether a
// place before it lies inside a token.
template <typename Unit>
std::uint8_t LineFiller<Unit>::BreakBefore(std::uint8_t traits) noexcept {
  const std::uint8_t before = std::exchange(lastTraits_, traits);
  const bool first = fed_++ == lineFed_;
  if (first) return 0;
  if (!fill_.lineBreakRules) return (traits & kTrailing) != 0 ? 0 : kMayBreak;
  const bool inside = (before & (kBlank | kTight)) == 0 && (traits & (kBlank | kTight)) == 0;
  return static_cast<std::uint8_t>(kUndecided | (inside || (traits & kMarkCharacter) != 0 ? kInsideToken : 0));
}

template <typename Unit>
void LineFiller<Unit>::Feed(std::size_t index, char32_t c, std::uint8_t record, bool first) noexcept {
  const std::size_t position = first ? FirstPosition(index) : InnerPosition(index);
  LearnBreaks(breaker_.Feed(position, c, unicode::LineBreakPropertiesOfRecord(record)));
}

template <typename Unit>
void LineFiller<Unit>::LearnBreaks(const unicode::BreakOpportunities& found) noexcept {
  for (const unicode::BreakOpportunity& at : found) {
    if (at.position % 2 != 0) continue;
    if (const std::optional<std::size_t> cluster = HeldIndex(at.position / 2)) {
      std::uint8_t& breakBefore = held_[*cluster].breakBefore;
      breakBefore = static_cast<std::uint8_t>((breakBefore & ~kUndecided) | kMayBreak);
    }
  }
}

// After the cluster fed as `index`: every place the breaker no longer waits
// on is decided, and where it found no break there is none.
template <typename Unit>
void LineFiller<Unit>::Settle(std::size_t index) noexcept {
  const std::optional<std::size_t> waiting = breaker_.undecided();
  const auto decide = [&](std::size_t fed) {
    if (waiting == FirstPosition(fed)) return false;
    if (const std::optional<std::size_t> cluster = HeldIndex(fed)) {
      held_[*cluster].breakBefore = static_cast<std::uint8_t>(held_[*cluster].breakBefore & ~kUndecided);
    }
    return true;
  };
  if (undecided_ && decide(*undecided_)) undecided_.reset();
  if (index < fed_ && !decide(index)) undecided_ = index;
}

// Where the cluster fed as `fed` is held, if it still is. The clusters of
// the current line were all fed after the last join, which may have put in
// a space that was never fed: counted back from the last one fed, they are.
template <typename Unit>
std::optional<std::size_t> LineFiller<Unit>::HeldIndex(std::size_t fed) const noexcept {
  const std::size_t back = fed_ - fed;
  if (fed >= fed_ || back > held_.size()) return std::nullopt;
  return held_.size() - back;
}

// Without rules or reflow, a line that turns out to have no prefix is
// wrapped as the byte wrap would: what was held waiting is placed that way.
template <typename Unit>
void LineFiller<Unit>::CheckPlain() noexcept {
  const LinePrefix prefix = PrefixOf(false);
  // A blank or a mark at the start makes a prefix, however it goes on.
  if (prefix.open && prefix.empty()) return;
  deciding_ = false;
  if (!prefix.empty()) return;
  mode_ = Mode::kPlain;
  for (std::size_t cluster = 0; cluster < held_.size(); ++cluster) {
    held_.Replay(cluster, [&](const ClusterText<Unit>& text) { lines_.Cluster(text); });
  }
  held_.Clear();
}

template <typename Unit>
LinePrefix LineFiller<Unit>::PrefixOf(bool complete) const noexcept {
  if (!fill_.readsMarks()) return {lineStart_, lineStart_, lineStart_, lineStart_};
  return FindPrefix(held_, lineStart_, quoteMark_, complete, true);
}

template <typename Unit>
void LineFiller<Unit>::GoVerbatim() noexcept {
  WriteHeld(0, held_.size());
  held_.Clear();
  mode_ = Mode::kVerbatim;
}

template <typename Unit>
void LineFiller<Unit>::WriteHeld(std::size_t begin, std::size_t end) noexcept {
  if (end <= begin) return;
  const View units = held_.Units(begin, end);
  lines_.Text(units.data(), units.size());
}

template <typename Unit>
void LineFiller<Unit>::WriteLineEnd(View lineEnd) noexcept {
  if (!lineEnd.empty()) lines_.LineEnd(lineEnd.data(), lineEnd.size());
}

template <typename Unit>
void LineFiller<Unit>::DropFront(std::size_t count) noexcept {
  held_.DropFront(count);
  written_ -= std::min(written_, count);
  placed_ -= std::min(placed_, count);
  lastBegin_ -= std::min(lastBegin_, count);
  lastTextEnd_ -= std::min(lastTextEnd_, count);
  textEndBeforeLast_ -= std::min(textEndBeforeLast_, count);
  joinedText_ -= std::min(joinedText_, count);
}

// A prefix wider than any a person would write is taken for none, the same
// in every form of text, whose units the room counts.
template <typename Unit>
LinePrefix LineFiller<Unit>::Bounded(const LinePrefix& prefix) const noexcept {
  constexpr std::int64_t kWidestPrefix = 1024;
  if (Columns(prefix.first, prefix.bullet, 0) <= kWidestPrefix) return prefix;
  return {prefix.first, prefix.first, prefix.first, prefix.first};
}

template <typename Unit>
LinePrefix LineFiller<Unit>::Shifted(LinePrefix prefix, std::size_t by) noexcept {
  prefix.first -= by;
  prefix.marks -= by;
  prefix.indentation -= by;
  prefix.bullet -= by;
  return prefix;
}

// The line ends as the text ends it, with the spaces it had before its end.
template <typename Unit>
void LineFiller<Unit>::EndWrittenLine(View lineEnd) noexcept {
  WriteHeld(written_, held_.size());
  WriteLineEnd(lineEnd);
  held_.Clear();
  ResetLine();
}

template <typename Unit>
void LineFiller<Unit>::ResetLine() noexcept {
  static_cast<void>(breaker_.Finish());
  mode_ = Mode::kHolding;
  deciding_ = fill_.quoteContinuation && !fill_.lineBreakRules && !fill_.paragraphReflow;
  begun_ = false;
  unitGoesOn_ = false;
  undecided_.reset();
  lastTraits_ = kBlank;
  lineFed_ = fed_;
  lineEndLength_ = 0;
  joinedText_ = 0;
  if (pending_) return;
  lineStart_ = 0;
  written_ = placed_ = lastBegin_ = lastTextEnd_ = textEndBeforeLast_ = 0;
  column_ = columnBeforeLast_ = 0;
  lineHasUnit_ = unitBeforeLast_ = false;
}

template class LineFiller<char>;
template class LineFiller<char16_t>;

}  // namespace zanfo::fill
