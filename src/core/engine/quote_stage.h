// The quote mark in front of every line, for a text that comes in pieces.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/engine/piece_writer.h"
#include "core/engine/sink.h"

namespace zanfo {

// Writes the quote mark first, then the text, with the quote mark again
// after every CR LF. The search is one of bytes alone: a CR LF ends a line
// wherever it stands, also where its CR is the trail byte of a double-byte
// character, and one may be split between two pieces.
class QuoteStage final : public ByteSink {
 public:
  // `quoteMark` must outlive the stage.
  QuoteStage(std::string_view quoteMark, ByteSink& next) noexcept;

  void Put(std::string_view piece) noexcept override;
  // The end of the text: hands on what is left.
  void Finish() noexcept;

  // The CR LF pairs found in the text, one less than the quote marks written.
  [[nodiscard]] std::size_t lineEnds() const noexcept { return lineEnds_; }
  // The bytes of text taken in, quote marks not counted.
  [[nodiscard]] std::size_t textLength() const noexcept { return textLength_; }

 private:
  std::string_view quoteMark_;
  std::size_t lineEnds_ = 0;
  std::size_t textLength_ = 0;
  // Whether the last piece ended with a CR.
  bool afterCr_ = false;
  PieceWriter writer_;
};

}  // namespace zanfo
