// Which lines are one paragraph, as a mail's sender wrapped it: told line by
// line, with one line held, so that text streams.
//
// Two lines are one paragraph when they have the same marks, neither is
// blank, built (a rule, a table row, a header, a signature) or long past the
// room a line is held in, the second begins no list item and no indented
// block of its own, and the first ended only because the second's first
// unit (its text up to the first place a line may break) would not have
// fitted: its width, a joining space and that unit are wider than the
// sender's width.
//
// The sender's width is the width that most lines of the block so far (since
// a blank line or new marks) nearly reach, the next line included: a line
// longer than the others (an unbreakable URL) or shorter (a paragraph's
// last) does not move it. Three lines that nearly reach one width tell it
// whatever it is; with fewer, it is taken as at least 60 columns, or the
// fill's own width when that is narrower, so that two short lines of an
// address stay apart. Once told, a line is taken to have ended at that width
// even when the next unit was a little narrower than the room it left, as
// fillers that balance their lines leave them.
//
// What goes between the two: one space where the first line ended with one
// its sender typed; nothing inside a run of three lines or more that end at
// exactly one width, as a byte wrap cuts them inside words, once one of them
// ends at a space before a word or begins with one, as a byte wrap's lines
// do now and then and lines wrapped by words never (a joint before that gets
// a space); nothing where either side is Japanese or Chinese text or
// full-width; one space elsewhere, Korean included, which spaces its words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/fill/line_shape.h"

namespace zanfo::fill {

// What a join looks at where two lines meet, beside their shapes.
struct LineSides {
  // The columns of the text up to the first place a line may break.
  std::int64_t firstUnit = 0;
  // The text's first character, if any.
  char32_t first = 0;
  // A space after the text, before the line end.
  bool endsWithSpace = false;
  // The columns of a last character that hangs past the width.
  std::int64_t hanging = 0;
};

enum class Joint : std::uint8_t {
  // The line begins a paragraph.
  kApart,
  kSpace,
  kNothing,
};

class Paragraphs {
 public:
  // `width` is the width lines are filled at.
  explicit Paragraphs(std::int64_t width) noexcept : fillWidth_(width) {}

  // The next line of the text, which `marksKey` tells apart by its marks.
  // Gives how it goes on the paragraph of the line before, if it does.
  [[nodiscard]] Joint Next(const LineShape& line, const LineSides& sides, std::uint64_t marksKey) noexcept;
  // A line that is not read, as it is too long or too deeply marked to
  // fill: it ends the paragraph before it, and begins none.
  void Unread() noexcept;

  // Whether a line of `shape` may be joined by the one after it.
  [[nodiscard]] bool MayGoOn(const LineShape& shape) const noexcept {
    return !shape.blank && !shape.structured && !shape.header && !inSignature_;
  }

 private:
  struct SenderWidth {
    std::int64_t columns;
    // Whether enough lines nearly reach it to tell it.
    bool told;
  };
  [[nodiscard]] SenderWidth FindSenderWidth() const noexcept;
  void Remember(std::int64_t width) noexcept;
  [[nodiscard]] Joint JointOf(const LineShape& line, const LineSides& sides, bool cut) const noexcept;

  std::int64_t fillWidth_;
  // The line before, if it may go on.
  bool before_ = false;
  LineShape last_;
  LineSides lastSides_;
  std::uint64_t lastMarks_ = 0;
  // The indentation that a line of the paragraph goes on at: its first
  // line's, with a list item's bullet.
  std::int64_t paragraphIndentation_ = 0;
  // A new block begins: the text begins, or a blank line or new marks came.
  bool blockTop_ = true;
  bool inHeaders_ = false;
  bool inSignature_ = false;
  // The widths of the block's last lines of prose, the newest at
  // `widthCount_ - 1` modulo the size.
  std::array<std::int64_t, 16> widths_{};
  std::size_t widthCount_ = 0;
  // The block's last `cutLines_` lines end at exactly `cutWidth_` columns,
  // a space at their end counted, and whether one of them ends at a space or
  // begins with one.
  std::int64_t cutWidth_ = 0;
  std::size_t cutLines_ = 0;
  bool cutSpaced_ = false;
};

// Whether text that ends or begins with `c`, tight (cluster_traits.h) or
// not, joins other text without a space: Japanese and Chinese, not Korean.
[[nodiscard]] bool JoinsTight(char32_t c, bool tight) noexcept;

// The key that tells marks apart.
[[nodiscard]] std::uint64_t MarksKey(const void* units, std::size_t bytes) noexcept;

}  // namespace zanfo::fill
