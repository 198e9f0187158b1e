// The run's quoted text, for the block that takes it: converted, wrapped and
// quoted as the transforms and the quoting make it one after the other, byte
// for byte and in a block of the same size. The wrapped text goes straight
// into the block with its quote marks, without a text of its own in between.
// When the settings fill lines, the converted text is filled and quoted as
// the engine does it (filled_bytes.h), into a block that it fills exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/codepage/code_page.h"
#include "core/engine/filled_bytes.h"
#include "core/engine/outcome.h"
#include "core/settings/quote_settings.h"
#include "core/text/text.h"

namespace zanfo {

class QuotedBlock {
 public:
  // Converts `text` as the settings say and finds the size of the block for
  // the quoted text. Nothing when that went well; otherwise why the run
  // ends: kOutOfMemory, or kTooLarge for a size past size_t. `text` may be
  // replaced by a transformed text, and must live on until Write; so must
  // `codePage`, whose characters filled lines are read as.
  [[nodiscard]] std::optional<Outcome> Prepare(Text& text, const QuoteSettings& settings,
                                               CodePage& codePage) noexcept;

  // What QuotedSize gives for the converted and wrapped text and its line
  // count.
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

  // Writes the quoted text and its terminator into `block`, size() zero bytes.
  void Write(char* block) const noexcept;

 private:
  const char* text_ = nullptr;
  const char* quoteMark_ = nullptr;
  std::int32_t lineWidth_ = -1;
  // Whether Write wraps the text on its way into the block; false when the
  // text was wrapped already, or is not wrapped at all.
  bool wrapsOnTheWay_ = false;
  std::size_t size_ = 0;
  // Only when lines are filled; its map of the code page remembers what
  // Prepare asked of it, and Write asks it again.
  mutable std::optional<FilledBytes> filled_;
};

}  // namespace zanfo
