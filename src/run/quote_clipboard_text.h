// One run: the text on the clipboard comes back with every line quoted.
#pragma once

#include <cstddef>

#include "run/platform.h"

namespace zanfo {

// Longer clipboard texts are left alone: after conversion and wrapping, their
// line counts could no longer be held in 32 bits.
inline constexpr std::size_t kMaxClipboardBlock = std::size_t{1} << 29;

// Reads the settings and the clipboard text, converts, wraps and quotes the
// text as the settings say, and puts the result on the clipboard in place of
// what was there. Whenever a step cannot be completed the clipboard keeps its
// old contents, and nothing that the run allocated outlives it.
void QuoteClipboardText(Platform& platform) noexcept;

}  // namespace zanfo
