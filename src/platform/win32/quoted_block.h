// The quoted text of a clipboard text, written in one pass into a block that
// grows as the text comes and takes the text's size at the end: the size is
// known, and held against the run's limit, before anything on the clipboard
// changes.
//
// No bound on the quoted text's size is known beforehand that a block could
// take at once: every line of the text may get a quote mark of 502 bytes, and
// filled lines repeat the marks of a line on every line it becomes. So the
// block starts at what quoting usually adds and doubles while the text goes
// on, up to the limit; the limit keeps it from taking more than a run gives,
// and past it the rest is dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/byte_stages.h"
#include "core/engine/engine_settings.h"
#include "platform/outcome.h"

namespace zanfo {

// Memory that a text is written into, and that can change its size.
class ResizableBlock {
 public:
  // Makes the block `size` bytes long, its first `used` bytes as they were
  // and the rest zero, and gives where it lies now; null when that size
  // cannot be had, and the block is not to be written again.
  [[nodiscard]] virtual void* Resize(std::size_t used, std::size_t size) noexcept = 0;

 protected:
  ResizableBlock() = default;
  ResizableBlock(const ResizableBlock&) = default;
  ResizableBlock& operator=(const ResizableBlock&) = default;
  ~ResizableBlock() = default;
};

// Writes the quoted text of `text` into `block`, through the byte stages as
// `settings` say, and leaves the block QuotedSize bytes long for the stages'
// text and line count (filled lines: their text and its terminator), with
// zero bytes after the text. The lead bytes, and `map` that filled lines read
// their characters with, are the text's code page's. Nothing when that went
// well; kTooLarge when the quoted text, without its terminator, would pass
// `limit` bytes; kOutOfMemory.
[[nodiscard]] std::optional<Outcome> WriteQuotedBytes(std::string_view text, const ByteStageSettings& settings,
                                                      const LeadByteSet& leadBytes, CodePageMap* map,
                                                      std::size_t limit, ResizableBlock& block) noexcept;

// The same for Unicode text, through the UTF-16 engine with `quoteMark` and
// the code page of `map`: the block is left as long as the quoted text and
// its terminator.
[[nodiscard]] std::optional<Outcome> WriteQuotedUnits(std::u16string_view text, const EngineSettings& settings,
                                                      std::u16string_view quoteMark, CodePageMap& map,
                                                      std::size_t limit, ResizableBlock& block) noexcept;

}  // namespace zanfo
