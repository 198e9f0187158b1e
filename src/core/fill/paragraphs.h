// Which lines are one paragraph, as a mail's sender wrapped it: told line by
// line, with one line held, so that text streams.
//
// Two lines are one paragraph when they have the same marks, neither is
// blank, built (a rule, a table row, a header, a signature) or long past the
// room a line is held in, the second begins no list item and no indented
// block of its own, and the first ended only because the second's first
// word would not have fitted: its width, a joining space and that word are
// wider than the sender's width, which is taken as the widest of the lines
// with those marks so far, the second included, and at least 60 columns.
// Short lines (an address, verse, code) stay as they are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/fill/line_shape.h"

namespace zanfo::fill {

class Paragraphs {
 public:
  // The next line of the text, which `marksKey` tells apart by its marks.
  // Gives whether it continues the paragraph of the line before.
  [[nodiscard]] bool Next(const LineShape& line, std::uint64_t marksKey) noexcept;
  // A line that is not read, as it is too long or too deeply marked to
  // fill: it ends the paragraph before it, and begins none.
  void Unread() noexcept;

  // Whether a line of `shape` may be joined by the one after it.
  [[nodiscard]] bool MayGoOn(const LineShape& shape) const noexcept {
    return !shape.blank && !shape.structured && !shape.header && !inSignature_;
  }

 private:
  // The line before, if it may go on.
  bool before_ = false;
  LineShape last_;
  std::uint64_t lastMarks_ = 0;
  // The indentation that a line of the paragraph goes on at: its first
  // line's, with a list item's bullet.
  std::int64_t paragraphIndentation_ = 0;
  // A new block begins: the text begins, or a blank line or new marks came.
  bool blockTop_ = true;
  bool inHeaders_ = false;
  bool inSignature_ = false;
  // The widest line of the block so far.
  std::int64_t blockWidest_ = 0;
};

// The key that tells marks apart.
[[nodiscard]] std::uint64_t MarksKey(const void* units, std::size_t bytes) noexcept;

}  // namespace zanfo::fill
