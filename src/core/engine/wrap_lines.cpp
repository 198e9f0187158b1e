#include "core/engine/wrap_lines.h"

#include <string_view>
#include <utility>

#include "core/engine/plain_sinks.h"
#include "core/engine/wrap_stage.h"

namespace zanfo {

// The new text is allocated once at its final size: a first pass counts the
// breaks, a second one writes.
std::int32_t WrapLines(Text* text, std::int32_t lineWidth, const LeadByteSet& leadBytes) noexcept {
  const std::string_view input(text->get());
  DiscardingSink discarded;
  WrapStage counting(leadBytes, lineWidth, discarded);
  counting.Put(input);
  counting.Finish();

  Text wrapped = AllocateText(input.size() + 2 * counting.breaks() + 1);
  if (wrapped) {
    MemorySink out(wrapped.get());
    WrapStage writing(leadBytes, lineWidth, out);
    writing.Put(input);
    writing.Finish();
  }
  *text = std::move(wrapped);
  return static_cast<std::int32_t>(counting.lineEnds());
}

}  // namespace zanfo
