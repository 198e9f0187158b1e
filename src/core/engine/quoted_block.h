// The run's quoted text, for the block that takes it: converted, wrapped and
// quoted by the stages one after the other, byte for byte as the transforms
// and the quoting make it, and in a block of the same size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/engine/outcome.h"
#include "core/engine/sink.h"
#include "core/settings/quote_settings.h"
#include "core/text/text.h"

namespace zanfo {

class QuotedBlock {
 public:
  // Finds the size of the block for the quoted text of `text`, as the
  // settings make it. Nothing when that went well; otherwise why the run
  // ends: kTooLarge for a size past size_t. `text` must live on until Write.
  [[nodiscard]] std::optional<Outcome> Prepare(Text& text, const QuoteSettings& settings) noexcept;

  // What QuotedSize gives for the converted and wrapped text and its line
  // count.
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

  // Writes the quoted text and its terminator into `block`, size() zero bytes.
  void Write(char* block) const noexcept;

 private:
  struct Counts {
    // The converted and wrapped text's length, without the quote marks.
    std::size_t textLength = 0;
    std::size_t lineCount = 0;
  };

  // Sends the quoted text to `out`.
  Counts Quote(ByteSink& out) const noexcept;

  std::string_view text_;
  std::string_view quoteMark_;
  std::int32_t lineWidth_ = -1;
  bool convertsKana_ = false;
  std::size_t size_ = 0;
};

}  // namespace zanfo
