#include "core/engine/quoted_block.h"

#include "core/codepage/character_classes.h"
#include "core/engine/byte_stages.h"
#include "core/engine/plain_sinks.h"
#include "core/engine/prefix_lines.h"

namespace zanfo {

// The size of the block is known before anything is written: a first pass
// through the stages counts, a second one writes.
std::optional<Outcome> QuotedBlock::Prepare(Text& text, const QuoteSettings& settings) noexcept {
  text_ = text.get();
  quoteMark_ = settings.quoteMark.data();
  lineWidth_ = settings.lineWidth;
  convertsKana_ = settings.kanaFlag == 1;
  DiscardingSink discarded;
  const Counts counts = Quote(discarded);
  const std::optional<std::size_t> size = QuotedSizeOf(counts.textLength, quoteMark_.size(), counts.lineCount);
  if (!size) return Outcome::kTooLarge;
  size_ = *size;
  return std::nullopt;
}

void QuotedBlock::Write(char* block) const noexcept {
  MemorySink out(block);
  Quote(out);
  *out.end() = '\0';
}

// The run's lead bytes are those of the code page in use.
QuotedBlock::Counts QuotedBlock::Quote(ByteSink& out) const noexcept {
  ByteStages stages(detail::activeLeadBytes, {convertsKana_, lineWidth_, quoteMark_}, out);
  stages.input().Put(text_);
  stages.Finish();
  return {stages.quote().textLength(), stages.lineCount()};
}

}  // namespace zanfo
