/*
 * Runs a text through the streaming stages in pieces and through the reference transforms whole,
 * giving both results the same shape so that they compare with ==. The reference converts kana
 * first, then wraps, then quotes.
 */
#include "support/stage_chain.h"

#include <algorithm>

#include "core/engine/byte_stages.h"
#include "reference/reference_transforms.h"

namespace zanfo::test {

void Feed(ByteSink& sink, std::string_view text, std::span<const std::size_t> pieces) {
  for (const std::size_t length : pieces) {
    // Lengths past the end are cut down: pieces of 2 and 5 on "abc" put "ab", "c" and a last empty
    // piece.
    const std::size_t taken = std::min(length, text.size());
    sink.Put(text.substr(0, taken));
    text.remove_prefix(taken);
  }
  sink.Put(text);
}

ChainResult RunStages(std::string_view text, std::span<const std::size_t> pieces, const ChainSettings& settings) {
  StringSink out;
  ByteStages<unicode::Utf8> stages(settings.leadBytes,
                                   {settings.convertsKana, settings.lineWidth, settings.quoteMark, {}}, out);
  Feed(stages.input(), text, pieces);
  // The text and counts are read only after Finish, once the input has ended.
  stages.Finish();
  return {std::move(out.text), stages.wrap() ? stages.wrap()->lineEnds() : 0, stages.quote().lineEnds()};
}

ChainResult RunReference(std::string_view text, const ChainSettings& settings) {
  std::string transformed(text);
  if (settings.convertsKana) transformed = reference::ConvertHalfwidthKana(transformed, settings.leadBytes);
  std::size_t wrapLineEnds = 0;
  if (settings.lineWidth > 0) {
    reference::Wrapped wrapped = reference::WrapLines(transformed, settings.lineWidth, settings.leadBytes);
    transformed = std::move(wrapped.text);
    wrapLineEnds = static_cast<std::size_t>(wrapped.lineEnds);
  }
  // Line ends are one fewer than lines, so three lines give 2. Counting after the wrapping
  // includes the breaks it added.
  return {reference::PrefixLines(transformed, settings.quoteMark), wrapLineEnds,
          static_cast<std::size_t>(reference::CountLines(transformed) - 1)};
}

}  // namespace zanfo::test
