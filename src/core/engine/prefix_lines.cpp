/*
 * Sizes and writes quoted copies of NUL-terminated strings. Counting and writing both go through
 * QuoteStage, so they agree on what ends a line, and a block sized from that count has room for
 * two marks more than are written.
 */
#include "core/engine/prefix_lines.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "core/engine/plain_sinks.h"
#include "core/engine/quote_stage.h"

namespace zanfo {

std::int32_t CountLines(const char* text) noexcept {
  DiscardingSink discarded;
  QuoteStage quote({}, discarded);
  quote.Put(text);
  quote.Finish();
  return static_cast<std::int32_t>(quote.lineEnds() + 1);
}

std::optional<std::size_t> QuotedSize(const char* text, const char* quoteMark,
                                      std::int32_t lineCount) noexcept {
  if (lineCount < 0) return std::nullopt;
  return QuotedSizeOf(std::strlen(text), std::strlen(quoteMark), static_cast<std::size_t>(lineCount));
}

std::optional<std::size_t> QuotedSizeOf(std::size_t textLength, std::size_t markLength,
                                        std::size_t lineCount) noexcept {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  if (lineCount > kMax - 2 || textLength == kMax) return std::nullopt;
  const std::size_t marks = lineCount + 2;
  // Dividing keeps the check itself from wrapping: text 10, mark 2 and 3 lines pass and give 10 +
  // 5 * 2 + 1 = 21.
  if (markLength != 0 && marks > (kMax - textLength - 1) / markLength) return std::nullopt;
  return textLength + marks * markLength + 1;
}

void PrefixLines(char* destination, const char* text, const char* quoteMark) noexcept {
  MemorySink out(destination);
  QuoteStage quote(quoteMark, out);
  quote.Put(text);
  // Short pieces wait in the stage until this call, so the terminator must come after it.
  quote.Finish();
  *out.end() = '\0';
}

}  // namespace zanfo
