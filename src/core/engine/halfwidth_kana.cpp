/*
 * Runs a NUL-terminated text through the kana stage into a new block; a failed allocation shows
 * only as an empty result, since the function returns 0 either way.
 */
#include "core/engine/halfwidth_kana.h"

#include <cstring>

#include "core/engine/kana_stage.h"
#include "core/engine/plain_sinks.h"

namespace zanfo {

int ConvertHalfwidthKana(Text& result, const char* text, const LeadByteSet& leadBytes) noexcept {
  const std::size_t length = std::strlen(text);
  // Every byte gives at most two.
  result = AllocateText(2 * length + 1);
  if (!result) return 0;
  MemorySink converted(result.get());
  KanaStage kana(leadBytes, converted);
  kana.Put({text, length});
  kana.Finish();
  return 0;
}

}  // namespace zanfo
