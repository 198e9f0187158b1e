#include "run/transform_text.h"

#include <algorithm>
#include <utility>

#include "run/prefix_lines.h"
#include "sjis/halfwidth_kana.h"
#include "sjis/wrap_lines.h"

namespace zanfo {

std::optional<std::int32_t> TransformText(Text& text, const QuoteSettings& settings) noexcept {
  if (settings.kanaFlag == 1) {
    Text converted;
    ConvertHalfwidthKana(converted, text.get());
    text = std::move(converted);
    if (!text) return std::nullopt;
  }
  if (settings.lineWidth <= 0) return CountLines(text.get());

  const std::int32_t lineEnds = WrapLines(&text, settings.lineWidth);
  if (!text) return std::nullopt;
  // Where a lead byte stands before CR LF, the wrapping took the CR for a
  // trail byte, but the quoting still sees a line end there: size the block
  // for every line end that the quoting will find.
  return std::max(lineEnds, CountLines(text.get()) - 1);
}

}  // namespace zanfo
