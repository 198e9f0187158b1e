#include "platform/win32/quoted_block.h"

#include "core/engine/plain_sinks.h"
#include "core/engine/prefix_lines.h"

namespace zanfo {

// The size of the block is known before anything is written: a first pass
// through the stages counts, a second one writes.
std::optional<Outcome> QuotedBlock::Prepare(std::string_view text, const ByteStages::Settings& settings,
                                            const LeadByteSet& leadBytes, CodePageMap* map) noexcept {
  text_ = text;
  settings_ = settings;
  leadBytes_ = &leadBytes;
  map_ = map;
  DiscardingSink discarded;
  const Counts counts = Quote(discarded);
  // Filled lines fill their block, up to the terminator.
  const std::optional<std::size_t> size =
      counts.filled ? discarded.length() + 1
                    : QuotedSizeOf(counts.textLength, settings_.quoteMark.size(), counts.lineCount);
  if (!size) return Outcome::kTooLarge;
  size_ = *size;
  return std::nullopt;
}

void QuotedBlock::Write(char* block) const noexcept {
  MemorySink out(block);
  Quote(out);
  *out.end() = '\0';
}

QuotedBlock::Counts QuotedBlock::Quote(ByteSink& out) const noexcept {
  ByteStages stages(*leadBytes_, settings_, out, map_);
  stages.input().Put(text_);
  stages.Finish();
  if (stages.fillsLines()) return {0, 0, true};
  return {stages.quote().textLength(), stages.lineCount(), false};
}

}  // namespace zanfo
