// The run over a text of the code page: converted, wrapped and quoted as the
// transforms and the quoting make it one after the other, byte for byte and
// in a block of the same size, in one walk where it can.
#pragma once

#include <cstddef>
#include <optional>

#include "run/outcome.h"
#include "settings/quote_settings.h"
#include "sjis/text.h"

namespace zanfo {

class QuotedBytes {
 public:
  // Gets `text` ready to be quoted as `settings` say, and finds the size of
  // the block for the quoted text. Nothing when that went well; otherwise
  // why the run ends: kOutOfMemory, or kTooLarge for a size past size_t.
  // `text` may be replaced by its transformed text, and must live on until
  // the quoted text is written.
  [[nodiscard]] std::optional<Outcome> Prepare(Text& text, const QuoteSettings& settings) noexcept;

  // What QuotedSize gives for the converted and wrapped text: the text's
  // length, line count + 2 quote marks and the terminator.
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

  // Writes the quoted text and its terminator into `block`, size() zero bytes.
  void Write(char* block) const noexcept;

 private:
  const char* text_ = nullptr;
  std::size_t length_ = 0;
  const char* quoteMark_ = nullptr;
  std::int32_t lineWidth_ = -1;
  bool convertKana_ = false;
  // Whether the walk gives the quoted text: false when the transforms ran.
  bool walked_ = false;
  std::size_t size_ = 0;
};

}  // namespace zanfo
