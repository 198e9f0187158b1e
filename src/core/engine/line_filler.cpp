#include "core/engine/line_filler.h"

#include <algorithm>
#include <string>

namespace zanfo {

namespace {

constexpr char32_t kSpace = U' ';
constexpr char32_t kTab = U'\t';
constexpr char32_t kFullwidthGreaterThan = U'\uFF1E';  // ＞

// A position for the line breaker: each cluster's first character has its
// own even one, and the characters after it share the odd one after it, so
// that a break inside a cluster is told apart and passed over.
constexpr std::size_t FirstPosition(std::size_t cluster) noexcept { return 2 * cluster; }
constexpr std::size_t InnerPosition(std::size_t cluster) noexcept { return 2 * cluster + 1; }

template <typename Unit>
bool IsBlank(const ClusterText<Unit>& cluster) noexcept {
  return cluster.IsCharacter(kSpace) || cluster.IsCharacter(kTab);
}

// ASCII letters and digits: a line never breaks between two of them.
template <typename Unit>
bool IsAlphanumeric(Unit unit) noexcept {
  return (unit >= Unit{'a'} && unit <= Unit{'z'}) || (unit >= Unit{'A'} && unit <= Unit{'Z'}) ||
         (unit >= Unit{'0'} && unit <= Unit{'9'});
}

// How much of a long word goes on at a time, so that what is held back of it
// stays small.
constexpr std::size_t kWordPiece = 64;

template <typename Unit>
bool IsMarkCharacter(const ClusterText<Unit>& cluster) noexcept {
  return cluster.IsCharacter(U'>') || cluster.IsCharacter(kFullwidthGreaterThan) || cluster.IsCharacter(U'|');
}

}  // namespace

template <typename Unit>
LineFiller<Unit>::LineFiller(const EngineSettings& settings, View quoteMark, LineWriter<Unit>& lines) noexcept
    : width_(settings.wrapWidth.value_or(0)),
      rules_(settings.lineBreakRules),
      continuation_(settings.quoteContinuation),
      quoteMark_(quoteMark),
      lines_(lines) {
  StartLine();
}

template <typename Unit>
void LineFiller<Unit>::Cluster(const ClusterText<Unit>& cluster) noexcept {
  if (phase_ != Phase::kMarks) {
    Content(cluster);
  } else if (marks_.Keep(cluster)) {
    ReadMarks(false);
  } else {
    // No more room to wait in: the marks end here.
    EndMarks();
    Content(cluster);
  }
}

template <typename Unit>
void LineFiller<Unit>::PrintableAscii(const Unit* units, std::size_t count) noexcept {
  if (phase_ == Phase::kPlain) {
    lines_.PlainPieces(units, count);
    return;
  }
  static constexpr std::uint16_t kEnd = 1;
  static constexpr std::uint8_t kWidth = 1;
  const auto character = [&](std::size_t at) {
    const auto c = static_cast<char32_t>(units[at]);
    Cluster({units + at, &kEnd, &kWidth, &c, 1, true, 1});
  };
  for (std::size_t at = 0; at < count;) {
    std::size_t end = at + 1;
    if (phase_ == Phase::kUnits && rules_ && IsAlphanumeric(units[at])) {
      while (end < count && end - at < kWordPiece && IsAlphanumeric(units[end])) ++end;
    }
    character(at);
    if (end - at > 2) WordInside(units + at + 1, end - at - 2);
    if (end - at > 1) character(end - 1);
    at = end;
  }
}

// The letters and digits of a word between its first and its last: a line
// breaks between none of them, and the line breaker learns nothing from them
// that the first and the last do not tell it, so it is not fed them.
template <typename Unit>
void LineFiller<Unit>::WordInside(const Unit* units, std::size_t count) noexcept {
  Append({units, count, static_cast<int>(count), true});
  Decide();
}

template <typename Unit>
void LineFiller<Unit>::EndLine() noexcept {
  if (phase_ == Phase::kMarks) ReadMarks(true);
  if (phase_ == Phase::kUnits && rules_) {
    // The end of the line decides the place still undecided.
    bool breaks = false;
    for (const unicode::BreakOpportunity& at : breaker_.Finish()) {
      breaks = breaks || (undecided_ && at.position == FirstPosition(*undecided_));
    }
    if (undecided_) Settle(breaks);
  }
  if (unitOpen_) EndUnit();
  StartLine();
}

// The marks: read from the clusters kept, as far as they go. At the first
// cluster that can begin no mark the marks end, and everything after the
// last mark and its blanks is the line's text.
template <typename Unit>
void LineFiller<Unit>::ReadMarks(bool lineEnded) noexcept {
  while (marksRead_ < marks_.clusters()) {
    if (!quoteMark_.empty()) {
      const View rest = marks_.From(marksRead_);
      if (rest.size() < quoteMark_.size() && quoteMark_.starts_with(rest)) {
        // The configured mark may be coming: the clusters after it tell.
        if (!lineEnded) return;
      } else if (rest.starts_with(quoteMark_)) {
        if (const std::optional<std::size_t> last = marks_.ClusterEndingAfter(marksRead_, quoteMark_.size())) {
          markSeen_ = true;
          marksRead_ = *last + 1;
          CommitMarks(marksRead_);
          continue;
        }
      }
    }
    const ClusterText<Unit> cluster = marks_.Candidate(marksRead_);
    if (IsBlank(cluster)) {
      // Blanks before the first mark are marks only once a mark follows.
      ++marksRead_;
      if (markSeen_) CommitMarks(marksRead_);
    } else if (IsMarkCharacter(cluster)) {
      markSeen_ = true;
      CommitMarks(++marksRead_);
    } else {
      break;
    }
  }
  if (lineEnded || marksRead_ < marks_.clusters()) EndMarks();
}

template <typename Unit>
void LineFiller<Unit>::CommitMarks(std::size_t cluster) noexcept {
  const View units = marks_.Commit(cluster);
  lines_.Text(units.data(), units.size());
  column_ = marks_.columns();
}

// The marks are known: the clusters kept after them are the line's first.
template <typename Unit>
void LineFiller<Unit>::EndMarks() noexcept {
  phase_ = rules_ || !marks_.marks().empty() ? Phase::kUnits : Phase::kPlain;
  for (std::size_t cluster = marks_.committed(); cluster < marks_.clusters(); ++cluster) {
    Content(marks_.Candidate(cluster));
  }
}

template <typename Unit>
void LineFiller<Unit>::Content(const ClusterText<Unit>& cluster) noexcept {
  if (phase_ == Phase::kPlain) {
    lines_.Cluster(cluster);
    return;
  }
  const std::size_t index = clusters_++;
  const Boundary boundary = rules_ ? FeedBreaker(cluster, index) : index == 0 ? Boundary::kFirst : Boundary::kBreak;
  // Spaces at the end of a unit end its line, with the rules, and so never
  // count towards its width.
  const Piece piece{cluster.units, cluster.length(), cluster.columns, !(rules_ && cluster.IsCharacter(kSpace))};
  switch (boundary) {
    case Boundary::kUndecided:
      MakeRoom(piece.length);
      after_ = {heldEnd(), 0, 0};
      undecided_ = index;
      Hold(after_, piece);
      return;
    case Boundary::kNoBreak:
      if (undecided_) MakeRoom(piece.length);
      // Making room may have settled the undecided place.
      if (undecided_) {
        Hold(after_, piece);
        return;
      }
      break;
    case Boundary::kBreak: EndUnit(); break;
    case Boundary::kFirst: break;
  }
  unitOpen_ = true;
  Append(piece);
  Decide();
}

// Feeds the cluster's characters to the line breaker, settles the place
// that was undecided if the breaker now knows it, and tells where the line
// may break before this cluster.
template <typename Unit>
typename LineFiller<Unit>::Boundary LineFiller<Unit>::FeedBreaker(const ClusterText<Unit>& cluster,
                                                                    std::size_t index) noexcept {
  bool breaksBefore = false;
  bool breaksAtUndecided = false;
  for (std::size_t character = 0; character < cluster.characters; ++character) {
    const std::size_t position = character == 0 ? FirstPosition(index) : InnerPosition(index);
    for (const unicode::BreakOpportunity& at : breaker_.Feed(position, cluster.codePoints[character])) {
      breaksBefore = breaksBefore || at.position == FirstPosition(index);
      breaksAtUndecided = breaksAtUndecided || (undecided_ && at.position == FirstPosition(*undecided_));
    }
  }
  const std::optional<std::size_t> waiting = breaker_.undecided();
  if (undecided_ && waiting != FirstPosition(*undecided_)) Settle(breaksAtUndecided);
  if (index == 0) return Boundary::kFirst;
  if (breaksBefore) return Boundary::kBreak;
  return waiting == FirstPosition(index) ? Boundary::kUndecided : Boundary::kNoBreak;
}

// The undecided place is decided: a new unit begins there, or the clusters
// after it go on the current one.
template <typename Unit>
void LineFiller<Unit>::Settle(bool breaks) noexcept {
  undecided_.reset();
  const Span after = std::exchange(after_, {});
  const std::size_t begin = placed_ ? 0 : unit_.end;
  if (breaks) {
    EndUnit();
    std::copy(held_.begin() + static_cast<std::ptrdiff_t>(begin),
              held_.begin() + static_cast<std::ptrdiff_t>(after.end), held_.begin());
    unit_ = {after.end - begin, after.columns, after.countedColumns};
    unitOpen_ = true;
  } else if (placed_) {
    lines_.Text(held_.data(), after.end);
    column_ += after.columns;
  } else {
    if (after.countedColumns != 0) unit_.countedColumns = unit_.columns + after.countedColumns;
    unit_.columns += after.columns;
    unit_.end = after.end;
  }
  Decide();
}

// Adds the cluster to the current unit: written at once when the unit is
// placed, else held.
template <typename Unit>
void LineFiller<Unit>::Append(const Piece& piece) noexcept {
  if (!placed_) MakeRoom(piece.length);
  if (placed_) {
    lines_.Text(piece.units, piece.length);
    column_ += piece.columns;
    return;
  }
  Hold(unit_, piece);
}

template <typename Unit>
void LineFiller<Unit>::Hold(Span& span, const Piece& piece) noexcept {
  std::copy_n(piece.units, piece.length, held_.data() + span.end);
  span.end += piece.length;
  span.columns += piece.columns;
  if (piece.counts) span.countedColumns = span.columns;
}

// Makes room for `length` more units to be held: when there is none, the
// undecided place is taken for no break, and the unit for one that fits.
template <typename Unit>
void LineFiller<Unit>::MakeRoom(std::size_t length) noexcept {
  if (heldEnd() + length <= kHeldUnits) return;
  if (undecided_) Settle(false);
  if (!placed_ && unitOpen_) Place();
}

// Places the current unit when its line is known: on the current line when
// that holds no unit yet, on the next when it cannot fit on this one.
template <typename Unit>
void LineFiller<Unit>::Decide() noexcept {
  if (placed_ || !unitOpen_) return;
  if (!lineHasUnit_) {
    Place();
  } else if (column_ + unit_.countedColumns > width_) {
    BreakLine();
    Place();
  }
}

// The current unit is whole: it is placed, if it was not.
template <typename Unit>
void LineFiller<Unit>::EndUnit() noexcept {
  if (!placed_) {
    if (lineHasUnit_ && column_ + unit_.countedColumns > width_) BreakLine();
    Place();
  }
  placed_ = false;
  unitOpen_ = false;
  unit_ = {};
}

// Writes the units held for the current unit, which from now on are
// written as they come.
template <typename Unit>
void LineFiller<Unit>::Place() noexcept {
  lines_.Text(held_.data(), unit_.end);
  column_ += unit_.columns;
  lineHasUnit_ = true;
  placed_ = true;
  unit_.end = 0;
}

template <typename Unit>
void LineFiller<Unit>::BreakLine() noexcept {
  lines_.Break();
  const View marks = marks_.marks();
  lines_.Text(marks.data(), marks.size());
  column_ = marks_.columns();
  lineHasUnit_ = false;
}

template <typename Unit>
void LineFiller<Unit>::StartLine() noexcept {
  phase_ = continuation_ ? Phase::kMarks : rules_ ? Phase::kUnits : Phase::kPlain;
  marks_.Clear();
  marksRead_ = 0;
  markSeen_ = false;
  clusters_ = 0;
  column_ = 0;
  lineHasUnit_ = false;
  unitOpen_ = false;
  placed_ = false;
  unit_ = {};
  undecided_.reset();
  after_ = {};
}

template <typename Unit>
ClusterText<Unit> LineFiller<Unit>::Marks::Candidate(std::size_t cluster) const noexcept {
  const std::size_t first = cluster == 0 ? 0 : clusterCharacterEnds_[cluster - 1];
  return {units_.data() + Begin(cluster),
          characterEnds_.data() + first,
          heldWidths_.data() + first,
          codePoints_.data() + first,
          clusterCharacterEnds_[cluster] - first,
          clusterHeld_[cluster],
          clusterColumns_[cluster]};
}

template <typename Unit>
bool LineFiller<Unit>::Marks::Keep(const ClusterText<Unit>& cluster) noexcept {
  const std::size_t begin = Begin(clusters_);
  if (begin + cluster.length() > kUnits || characters_ + cluster.characters > kUnits) return false;
  std::copy_n(cluster.units, cluster.length(), units_.data() + begin);
  std::copy_n(cluster.ends, cluster.characters, characterEnds_.data() + characters_);
  std::copy_n(cluster.heldWidths, cluster.characters, heldWidths_.data() + characters_);
  std::copy_n(cluster.codePoints, cluster.characters, codePoints_.data() + characters_);
  characters_ += cluster.characters;
  clusterUnitEnds_[clusters_] = static_cast<std::uint16_t>(begin + cluster.length());
  clusterCharacterEnds_[clusters_] = static_cast<std::uint16_t>(characters_);
  clusterColumns_[clusters_] = static_cast<std::uint8_t>(cluster.columns);
  clusterHeld_[clusters_] = cluster.held;
  ++clusters_;
  return true;
}

template <typename Unit>
typename LineFiller<Unit>::View LineFiller<Unit>::Marks::Commit(std::size_t cluster) noexcept {
  const std::size_t begin = marksLength_;
  for (; committed_ < cluster; ++committed_) columns_ += clusterColumns_[committed_];
  marksLength_ = Begin(committed_);
  return {units_.data() + begin, marksLength_ - begin};
}

template <typename Unit>
typename LineFiller<Unit>::View LineFiller<Unit>::Marks::From(std::size_t cluster) const noexcept {
  const std::size_t begin = Begin(cluster);
  return {units_.data() + begin, Begin(clusters_) - begin};
}

template <typename Unit>
std::optional<std::size_t> LineFiller<Unit>::Marks::ClusterEndingAfter(std::size_t cluster,
                                                                       std::size_t length) const noexcept {
  const std::size_t end = Begin(cluster) + length;
  for (; cluster < clusters_; ++cluster) {
    if (clusterUnitEnds_[cluster] == end) return cluster;
  }
  return std::nullopt;
}

template <typename Unit>
void LineFiller<Unit>::Marks::Clear() noexcept {
  characters_ = 0;
  clusters_ = 0;
  committed_ = 0;
  marksLength_ = 0;
  columns_ = 0;
}

template class LineFiller<char>;
template class LineFiller<char16_t>;

}  // namespace zanfo
