// The quoted text of a clipboard block, for the block that takes it: the
// byte stages count it first, for the size of the block, and write it into
// the block then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/byte_stages.h"
#include "platform/outcome.h"
#include "core/engine/sink.h"

namespace zanfo {

class QuotedBlock {
 public:
  // Finds the size of the block for the quoted text of `text`, as the
  // stages make it. Nothing when that went well; otherwise why the run
  // ends: kTooLarge for a size past size_t. `text`, the quote mark of the
  // settings, the lead bytes and `map`, which the stages need when they fill
  // lines, must live on until Write.
  [[nodiscard]] std::optional<Outcome> Prepare(std::string_view text, const ByteStages::Settings& settings,
                                               const LeadByteSet& leadBytes, CodePageMap* map) noexcept;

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
    // Filled lines have neither: the block is as long as their text.
    bool filled = false;
  };

  // Sends the quoted text to `out`.
  Counts Quote(ByteSink& out) const noexcept;

  std::string_view text_;
  ByteStages::Settings settings_;
  const LeadByteSet* leadBytes_ = nullptr;
  CodePageMap* map_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace zanfo
