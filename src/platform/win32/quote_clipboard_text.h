// One run: the text on the clipboard comes back with every line quoted.
#pragma once

#include <cstddef>

#include "platform/outcome.h"
#include "platform/win32/platform.h"

namespace zanfo {

// Reads the settings and the clipboard text, converts, wraps and quotes the
// text as the settings say, and puts the result on the clipboard in place of
// what was there, with the locale of the old text and marked as it was to
// stay out of clipboard history. A result equal to the old text leaves the
// clipboard untouched, and so does a clipboard that another program changed
// meanwhile. Whenever a step cannot be completed the clipboard keeps its old
// texts, and nothing that the run allocated outlives it. The text quoted and
// the quoted text may each be `limit` bytes long at most.
//
// The text is the clipboard's ANSI text, in the code page of its locale,
// unless its Unicode text reads otherwise (it holds characters that the ANSI
// text lost, or another text altogether) or that code page is UTF-8: then the
// Unicode text is quoted, every character that the code page cannot hold
// kept as it is, and goes back as Unicode text.
Outcome QuoteClipboardText(Platform& platform, std::size_t limit = kMaxTextSize) noexcept;

}  // namespace zanfo
