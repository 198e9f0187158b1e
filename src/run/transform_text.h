// The transforms of one run, in the run's order: the half-width kana
// conversion, then the wrapping or the line count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "settings/quote_settings.h"
#include "sjis/text.h"

namespace zanfo {

// The longest text a run takes, in bytes: beyond it, after conversion and
// wrapping, the line counts could no longer be held in 32 bits.
inline constexpr std::size_t kMaxTextSize = std::size_t{1} << 29;

// Converts and wraps `text` as `settings` say, and gives the line count that
// sizes the block of the quoted text. No value, and an empty `text`, when a
// transform could not allocate its buffer.
[[nodiscard]] std::optional<std::int32_t> TransformText(Text& text, const QuoteSettings& settings) noexcept;

}  // namespace zanfo
