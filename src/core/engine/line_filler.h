// Filling lines: where each line of the text is broken when the
// line-breaking rules or the quote continuation are on. The place where a
// line may break is the text's to say (unicode::LineBreaker); where it does
// break, among those places, is decided here.
//
// A line of the text may begin with quote marks: blanks (spaces or tabs),
// then one or more marks, each with blanks after it. A mark is '>', '＞',
// '|' or the configured quote mark. With the quote continuation on, every
// line that such a line wraps into begins with the same marks again.
//
// What follows the marks is cut into units: with the line-breaking rules,
// the pieces between two places where a line may break; else single
// clusters. A unit goes to a new line when the line holds one already and
// its column plus the unit's width would pass the width; spaces at the end
// of a unit do not count for that, with the rules. A line that holds no unit
// takes the next whatever its width. A line without marks and without the
// rules is placed exactly as the byte wrap places it.
//
//   width 12, marks "> "     > Already quoted text
//   units                    "Already " "quoted " "text"
//   lines                    > Already    (12 columns, the space included)
//                            > quoted     (the marks again)
//                            > text
//
// The text comes one cluster at a time. The filler holds back only what a
// decision needs: the marks while they may go on, for each wrapped line, and
// a unit while it may still fit on its line. A unit that cannot fit is
// written on the next line as it comes, however long it is, and so is the
// first unit of a line. The room for what is held is fixed: a unit that
// fills it is taken to fit, and blanks that fill it end the marks, which
// only a width of thousands of columns meets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/engine/cluster_text.h"
#include "core/engine/engine_settings.h"
#include "core/engine/line_writer.h"
#include "core/unicode/line_break.h"

namespace zanfo {

template <typename Unit>
class LineFiller {
 public:
  using View = std::basic_string_view<Unit>;

  // The settings fill lines (EngineSettings::fillsLines). `quoteMark`, in
  // the text's form, and `lines` must outlive the filler.
  LineFiller(const EngineSettings& settings, View quoteMark, LineWriter<Unit>& lines) noexcept;
  LineFiller(const LineFiller&) = delete;
  LineFiller& operator=(const LineFiller&) = delete;

  // The next cluster of the current line.
  void Cluster(const ClusterText<Unit>& cluster) noexcept;
  // Printable ASCII characters, each one cluster.
  void PrintableAscii(const Unit* units, std::size_t count) noexcept;
  // The current line ends: at a line end of the text, before it is
  // written, or at the end of the text.
  void EndLine() noexcept;

 private:
  enum class Phase : std::uint8_t {
    // The line's marks are being read.
    kMarks,
    // No marks and no rules: the byte wrap places the line.
    kPlain,
    // The line is filled unit by unit.
    kUnits,
  };

  // Where the line may break before a cluster of what follows the marks.
  enum class Boundary : std::uint8_t { kFirst, kBreak, kNoBreak, kUndecided };

  // Clusters that follow one another without a break between them: their
  // units in `held_` up to `end`, their width, and the width up to the end
  // of their last cluster that is not a space.
  struct Span {
    std::size_t end = 0;
    std::int64_t columns = 0;
    std::int64_t countedColumns = 0;
  };

  // The start of the line: its marks, and the clusters after them that may
  // still be marks, kept until that is known.
  class Marks {
   public:
    static constexpr std::size_t kUnits = 2048;

    [[nodiscard]] View marks() const noexcept { return {units_.data(), marksLength_}; }
    [[nodiscard]] std::int64_t columns() const noexcept { return columns_; }
    [[nodiscard]] std::size_t clusters() const noexcept { return clusters_; }
    [[nodiscard]] std::size_t committed() const noexcept { return committed_; }
    [[nodiscard]] ClusterText<Unit> Candidate(std::size_t cluster) const noexcept;
    // Whether the cluster could be kept.
    bool Keep(const ClusterText<Unit>& cluster) noexcept;
    // The clusters before `cluster` are marks; gives the units that this
    // adds to them.
    View Commit(std::size_t cluster) noexcept;
    // The units kept from the start of `cluster` on.
    [[nodiscard]] View From(std::size_t cluster) const noexcept;
    // The cluster that ends `length` units after the start of `cluster`, if
    // one does.
    [[nodiscard]] std::optional<std::size_t> ClusterEndingAfter(std::size_t cluster,
                                                                std::size_t length) const noexcept;
    void Clear() noexcept;

   private:
    [[nodiscard]] std::size_t Begin(std::size_t cluster) const noexcept {
      return cluster == 0 ? 0 : clusterUnitEnds_[cluster - 1];
    }

    std::array<Unit, kUnits> units_;
    // For each character: where its units end in its cluster, its width in
    // the code page and what it is.
    std::array<std::uint16_t, kUnits> characterEnds_;
    std::array<std::uint8_t, kUnits> heldWidths_;
    std::array<char32_t, kUnits> codePoints_;
    // For each cluster: where its units and its characters end, its width
    // and whether it is held.
    std::array<std::uint16_t, kUnits> clusterUnitEnds_;
    std::array<std::uint16_t, kUnits> clusterCharacterEnds_;
    std::array<std::uint8_t, kUnits> clusterColumns_;
    std::array<bool, kUnits> clusterHeld_;
    std::size_t characters_ = 0;
    std::size_t clusters_ = 0;
    std::size_t committed_ = 0;
    std::size_t marksLength_ = 0;
    std::int64_t columns_ = 0;
  };

  void ReadMarks(bool lineEnded) noexcept;
  void CommitMarks(std::size_t cluster) noexcept;
  void EndMarks() noexcept;

  void Content(const ClusterText<Unit>& cluster) noexcept;
  Boundary FeedBreaker(const ClusterText<Unit>& cluster, std::size_t index) noexcept;
  void Settle(bool breaks) noexcept;
  // Text of the current line: `length` units, `columns` wide, of which the
  // last counts towards the width unless it is a space.
  struct Piece {
    const Unit* units;
    std::size_t length;
    int columns;
    bool counts;
  };

  void WordInside(const Unit* units, std::size_t count) noexcept;
  void Append(const Piece& piece) noexcept;
  void Hold(Span& span, const Piece& piece) noexcept;
  [[nodiscard]] std::size_t heldEnd() const noexcept { return undecided_ ? after_.end : placed_ ? 0 : unit_.end; }
  void MakeRoom(std::size_t length) noexcept;
  void Decide() noexcept;
  void EndUnit() noexcept;
  void Place() noexcept;
  void BreakLine() noexcept;
  void StartLine() noexcept;

  std::int64_t width_;
  bool rules_;
  bool continuation_;
  View quoteMark_;
  LineWriter<Unit>& lines_;

  Phase phase_ = Phase::kMarks;
  Marks marks_;
  // The next cluster of the marks to read, and whether a mark was read.
  std::size_t marksRead_ = 0;
  bool markSeen_ = false;

  unicode::LineBreaker breaker_{unicode::LineBreakRules::kStrictJapanese};
  // The clusters after the marks so far.
  std::size_t clusters_ = 0;
  // Where the column of the current line stands, and whether it holds a
  // unit yet.
  std::int64_t column_ = 0;
  bool lineHasUnit_ = false;
  // The current unit, as far as it is known, and whether it has been placed
  // on its line: its clusters are then written as they come, and nothing of
  // it is held.
  bool unitOpen_ = false;
  bool placed_ = false;
  Span unit_;
  // The clusters after a place whose break is undecided, held until it is
  // decided; the first of them is cluster `undecided_`.
  std::optional<std::size_t> undecided_;
  Span after_;

  static constexpr std::size_t kHeldUnits = 8192;
  std::array<Unit, kHeldUnits> held_;
};

extern template class LineFiller<char>;
extern template class LineFiller<char16_t>;

}  // namespace zanfo
