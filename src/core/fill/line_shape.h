// What deciding whether two lines are one paragraph looks at in each: how
// wide the line is and how its text begins and ends, and whether it is
// built rather than written as prose (a rule, a table row, a header, a line
// with a tab), which is never joined.
#pragma once

#include <cstdint>

#include "core/fill/held_line.h"
#include "core/fill/line_prefix.h"

namespace zanfo::fill {

struct LineShape {
  // Nothing after the marks but blanks.
  bool blank = false;
  // A list item, or a heading (【お知らせ】, 第２条): it begins a paragraph.
  bool listItem = false;
  // Begins with a section's number of two levels or more: "1.2. ". A
  // sentence may end in a version ("kernel 2.6. Upon …") as well, so only
  // a run of such lines, a table of contents, is kept apart.
  bool section = false;
  // A tab after the marks, a run of three of -=_*+#~, box drawing, a table
  // row, blanks that line up columns, a shell's prompt, or code.
  bool structured = false;
  // "-- ", which begins a signature.
  bool signature = false;
  // "Subject: …" and the like, as a mail header writes them.
  bool header = false;
  // The columns of the indentation, and of the indentation with a list
  // item's bullet.
  std::int64_t indentation = 0;
  std::int64_t hangingIndentation = 0;
  // The whole line but the spaces at its end.
  std::int64_t width = 0;
  // The text's first word: up to its first blank, or its first character
  // where that joins without a space.
  std::int64_t firstWord = 0;
  // Whether the text begins and ends with a character that joins without a
  // space, and the first character of its last cluster that is no space.
  bool startsTight = false;
  bool endsTight = false;
  char32_t last = 0;

  bool operator==(const LineShape&) const = default;
};

// How wide clusters `begin` to `end` of `line` (a HeldLine, or what reads
// as one) are, from `column` on: each as wide as its record says, a tab up
// to the next multiple of 8 counted from `origin` columns before the line.
template <typename Clusters>
[[nodiscard]] std::int64_t ColumnsOf(const Clusters& line, std::size_t begin, std::size_t end, std::int64_t column,
                                     std::int64_t origin) noexcept {
  constexpr std::int64_t kTabStop = 8;
  std::int64_t at = column;
  for (std::size_t cluster = begin; cluster < end; ++cluster) {
    at += (line[cluster].traits & kTab) != 0 ? kTabStop - (origin + at) % kTabStop : line[cluster].columns;
  }
  return at - column;
}

// The shape of the line that begins at cluster `prefix.first` of `line`,
// found in one walk over it. A line of printable ASCII, as most lines of
// mail and prose are, is read from its units alone.
template <typename Unit>
[[nodiscard]] LineShape ShapeOf(const HeldLine<Unit>& line, const LinePrefix& prefix) noexcept;

// The same, read from every cluster's record, whatever the line holds:
// what ShapeOf reads where its units do not tell enough, and what it must
// agree with where they do.
template <typename Unit>
[[nodiscard]] LineShape ShapeOfEachCluster(const HeldLine<Unit>& line, const LinePrefix& prefix) noexcept;

extern template LineShape ShapeOf(const HeldLine<char>&, const LinePrefix&) noexcept;
extern template LineShape ShapeOf(const HeldLine<char16_t>&, const LinePrefix&) noexcept;
extern template LineShape ShapeOfEachCluster(const HeldLine<char>&, const LinePrefix&) noexcept;
extern template LineShape ShapeOfEachCluster(const HeldLine<char16_t>&, const LinePrefix&) noexcept;

}  // namespace zanfo::fill
