// Filling lines: where each line of the text breaks when the line-breaking
// rules, the quote continuation or the paragraph reflow are on. Where a line
// may break is the text's to say (unicode::LineBreaker); where it does, among
// those places, is decided here, greedily: a unit (the text between two
// places it may break) goes on the line while it fits, and begins the next
// line when it does not.
//
//   width 12, marks "> "     > Already quoted text
//   units                    "Already " "quoted " "text"
//   lines                    > Already     the space at the break is not
//                            > quoted      written: the break stands for it
//                            > text
//
// - With the rules, a unit is the text between two places where the rules
//   allow a break; without them, one grapheme cluster. Spaces and tabs at
//   the end of a unit never count towards the width, and are not written
//   where the line breaks after them. A place inside a token (a URL, a
//   path, "apt-key") or before a quote-mark character of the text is taken
//   only when the token is too wide for a line of its own.
// - Each line wrapped into several begins them all with its marks, its
//   indentation and, for a list item, blanks as wide as its bullet
//   (line_prefix.h), as long as they leave room for text: a line whose
//   marks are as wide as the width is not filled at all.
// - A tab reaches the next multiple of 8 columns, counted from the start of
//   the written line, quote mark included.
// - With hanging punctuation, one closing 。 or 、 may stand past the width.
// - With the reflow, the lines of one paragraph (paragraphs.h) are joined
//   first: the line end goes, and so do the next line's marks and
//   indentation, with what paragraphs.h says goes between the two. A line
//   broken anew ends with the line end of the text's line it breaks.
// - A line without marks, indentation or bullet, when neither the rules nor
//   the reflow are on, is wrapped at the exact width, as the byte wrap does.
//
// A line is held until it ends, so that its marks, its tokens and its
// paragraph are known before any of it is placed; a line longer than the
// room is filled as it comes, a room at a time, and never joined. With the
// reflow, a line's end waits until the next line tells whether it joins, and
// a paragraph's first line waits whole, since the next line also tells
// whether the lines it wraps into keep its indentation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/engine/cluster_text.h"
#include "core/engine/engine_settings.h"
#include "core/engine/line_writer.h"
#include "core/fill/held_line.h"
#include "core/fill/line_prefix.h"
#include "core/fill/line_shape.h"
#include "core/fill/paragraphs.h"
#include "core/unicode/line_break.h"

namespace zanfo::fill {

template <typename Unit>
class LineFiller {
 public:
  using View = std::basic_string_view<Unit>;

  // The settings fill lines (EngineSettings::fillsLines). `quoteMark`, in
  // the text's form and `quoteMarkColumns` wide, and `lines` must outlive
  // the filler.
  LineFiller(const EngineSettings& settings, View quoteMark, int quoteMarkColumns, LineWriter<Unit>& lines) noexcept;
  LineFiller(const LineFiller&) = delete;
  LineFiller& operator=(const LineFiller&) = delete;

  // The next cluster of the current line.
  void Cluster(const ClusterText<Unit>& cluster) noexcept;
  // Printable ASCII characters that the code page holds, each one cluster.
  void PrintableAscii(const Unit* units, std::size_t count) noexcept;
  // The current line ends with `lineEnd`, or with the text when it is empty.
  void EndLine(View lineEnd) noexcept;

 private:
  enum class Mode : std::uint8_t {
    // The line is held until it can be placed.
    kHolding,
    // No marks, indentation nor bullet, and neither rules nor reflow: the
    // byte wrap places the line as it comes.
    kPlain,
    // Marks as wide as the width: the line goes as it came.
    kVerbatim,
  };

  void Hold(std::size_t units, std::size_t characters) noexcept;
  void TakeAscii(const Unit* units, std::size_t count, std::size_t at) noexcept;
  std::uint8_t BreakBefore(std::uint8_t traits) noexcept;
  void Feed(std::size_t index, char32_t c, std::uint8_t record, bool first) noexcept;
  void LearnBreaks(const unicode::BreakOpportunities& found) noexcept;
  void Settle(std::size_t index) noexcept;
  [[nodiscard]] std::optional<std::size_t> HeldIndex(std::size_t fed) const noexcept;
  void CheckPlain() noexcept;
  [[nodiscard]] LinePrefix PrefixOf(bool complete) const noexcept;

  void BeginLine(const LinePrefix& prefix) noexcept;
  [[nodiscard]] LineSides SidesOf(const LinePrefix& prefix, const LineShape& shape) const noexcept;
  void JoinLine(const LinePrefix& prefix, const LineShape& shape, bool spaced) noexcept;
  [[nodiscard]] View LineEndOf(std::size_t cluster) const noexcept;
  void Wait(View lineEnd, const LineShape& shape) noexcept;
  // Fills the held line from `placed_` up to cluster `end`.
  void Fill(bool final, bool roomFull, std::size_t end) noexcept;
  [[nodiscard]] std::optional<std::size_t> UnitEnd(std::size_t begin, std::size_t end, bool final,
                                                  bool roomFull) noexcept;
  void Place(std::size_t begin, std::size_t end) noexcept;
  void BreakLine(std::size_t next) noexcept;
  void GoVerbatim() noexcept;
  void WriteHeld(std::size_t begin, std::size_t end) noexcept;
  void WriteLineEnd(View lineEnd) noexcept;
  std::size_t Flush() noexcept;
  void DropFront(std::size_t count) noexcept;
  [[nodiscard]] LinePrefix Bounded(const LinePrefix& prefix) const noexcept;
  [[nodiscard]] static LinePrefix Shifted(LinePrefix prefix, std::size_t by) noexcept;
  void EndWrittenLine(View lineEnd) noexcept;
  void ResetLine() noexcept;

  [[nodiscard]] std::int64_t Columns(std::size_t begin, std::size_t end, std::int64_t column) const noexcept {
    return ColumnsOf(held_, begin, end, column, quoteMarkColumns_);
  }

  // Where the text before cluster `end` ends, without the spaces and tabs
  // that end it, but never before cluster `least`.
  [[nodiscard]] std::size_t TextEnd(std::size_t least, std::size_t end) const noexcept {
    while (end > least && (held_[end - 1].traits & kTrailing) != 0) --end;
    return end;
  }

  std::int64_t width_;
  FillSettings fill_;
  View quoteMark_;
  std::int64_t quoteMarkColumns_;
  LineWriter<Unit>& lines_;

  Mode mode_ = Mode::kHolding;
  // Whether the line may still turn out to have no prefix and be wrapped
  // as the byte wrap does.
  bool deciding_ = false;
  HeldLine<Unit> held_;
  // The line being read begins at this cluster of `held_`; those before it
  // are the end of the line before, which waits for it.
  std::size_t lineStart_ = 0;

  unicode::LineBreaker breaker_{unicode::LineBreakRules::kStrictJapanese};
  // Clusters fed in all, and before the current line: a cluster's number
  // among those fed is its position for the line breaker.
  std::size_t fed_ = 0;
  std::size_t lineFed_ = 0;
  std::optional<std::size_t> undecided_;
  std::uint8_t lastTraits_ = kBlank;

  // Whether the line's prefix has been written: it has, once the line
  // outgrew the room, or once it is placed.
  bool begun_ = false;
  // What each line wrapped into begins with after the quote mark.
  std::array<Unit, HeldLine<Unit>::kUnits> continuation_;
  std::size_t continuationLength_ = 0;
  std::int64_t continuationColumns_ = 0;
  // The marks at the start of the continuation, and whether the line is a
  // list item, whose hang goes on for good.
  std::size_t marksLength_ = 0;
  std::int64_t marksColumns_ = 0;
  bool listItem_ = false;

  // The greedy fill over `held_`: written up to `written_`, placed up to
  // `placed_`, the last unit placed begins at `lastBegin_` and its text ends
  // at `lastTextEnd_`, the text of the unit before it at
  // `textEndBeforeLast_`. The written line's columns, at the end of that text
  // and before the last unit, and whether a unit came before it.
  std::size_t written_ = 0;
  std::size_t placed_ = 0;
  std::size_t lastBegin_ = 0;
  std::size_t lastTextEnd_ = 0;
  std::size_t textEndBeforeLast_ = 0;
  std::int64_t column_ = 0;
  std::int64_t columnBeforeLast_ = 0;
  bool lineHasUnit_ = false;
  bool unitBeforeLast_ = false;
  // A unit too long for the room was placed in part: the rest of it goes on.
  bool unitGoesOn_ = false;

  // With the reflow: the line before waits, written but for its last unit
  // and its end, until this one tells whether it joins; the first line of a
  // paragraph waits whole, with its prefix.
  Paragraphs paragraphs_{width_};
  bool pending_ = false;
  bool firstLineWaits_ = false;
  LinePrefix firstLinePrefix_;
  std::array<Unit, 2> pendingEnd_{};
  std::size_t pendingEndLength_ = 0;
  char32_t pendingLast_ = 0;
  // The current line's end, once it has come, and where its text begins in
  // the held line after a join.
  std::array<Unit, 2> lineEnd_{};
  std::size_t lineEndLength_ = 0;
  std::size_t joinedText_ = 0;
};

extern template class LineFiller<char>;
extern template class LineFiller<char16_t>;

}  // namespace zanfo::fill
