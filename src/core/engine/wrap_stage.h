// Line wrapping at a byte width, for a text that comes in pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/engine/piece_writer.h"
#include "core/engine/sink.h"

namespace zanfo {

// Puts a CR LF in front of every character that would otherwise end past
// the width, and never inside a double-byte character. A CR LF that begins
// a character ends a line; a lone CR or LF is a character of width 1, a
// double-byte character has width 2, a lead byte before NUL or before Finish
// stands alone with width 1.
//
// A piece may end anywhere: a lead byte or a CR at its end waits for the
// first byte of the next piece.
class WrapStage final : public ByteSink {
 public:
  // `lineWidth` is greater than 0.
  WrapStage(const LeadByteSet& leadBytes, std::int32_t lineWidth, ByteSink& next) noexcept;

  void Put(std::string_view piece) noexcept override;
  // The end of the text: writes the byte held back and hands on what is left.
  void Finish() noexcept;

  // The line ends found in the text plus the breaks put in: what WrapLines
  // returns, and the line count that sizes the quoted block.
  [[nodiscard]] std::size_t lineEnds() const noexcept { return lineEnds_ + breaks_; }
  // The CR LF put in; the wrapped text is 2 bytes longer for each.
  [[nodiscard]] std::size_t breaks() const noexcept { return breaks_; }

 private:
  // Where the walk through a piece stops: at a line end, at a byte it holds
  // back for the next piece, or at the end of the piece.
  struct Stop {
    enum class Kind : std::uint8_t { kLineEnd, kHeld, kPieceEnd };
    const char* at;
    Kind kind;
  };

  [[nodiscard]] bool IsLead(char byte) const noexcept { return leads_[static_cast<std::uint8_t>(byte)]; }
  [[nodiscard]] bool BeginsCharacter(const char* start, const char* at) const noexcept;
  [[nodiscard]] std::int64_t WidthAt(const char* at, const char* end) const noexcept;
  [[nodiscard]] Stop NextStop(const char* start, const char* end) const noexcept;
  const char* TakeHeld(const char* at) noexcept;
  void WrapCharacters(const char* begin, const char* end) noexcept;
  void Place(std::int64_t width) noexcept;
  void EndLine() noexcept;

  LeadByteSet leads_;
  std::int64_t lineWidth_;
  // The bytes on the current line of the result so far.
  std::int64_t column_ = 0;
  std::size_t lineEnds_ = 0;
  std::size_t breaks_ = 0;
  // A lead byte or a CR that ended the last piece and begins a character.
  char held_ = 0;
  bool holding_ = false;
  PieceWriter writer_;
};

}  // namespace zanfo
