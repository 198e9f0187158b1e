// One run: the text on the clipboard comes back with every line quoted.
#pragma once

#include "core/codepage/code_page.h"
#include "platform/outcome.h"
#include "platform/win32/platform.h"

namespace zanfo {

// Reads the settings and the clipboard text, converts, wraps and quotes the
// text as the settings say, and puts the result on the clipboard in place of
// what was there, marked as the old text was to stay out of clipboard
// history. A result equal to the old text leaves the clipboard untouched.
// Whenever a step cannot be completed the clipboard keeps its old texts, and
// nothing that the run allocated outlives it.
//
// The text is the clipboard's ANSI text, unless its Unicode text reads
// otherwise (it holds characters that the ANSI text lost, or another text
// altogether): then the Unicode text is quoted, every character that
// `codePage` cannot hold kept as it is, and goes back as Unicode text.
Outcome QuoteClipboardText(Platform& platform, CodePage& codePage) noexcept;

}  // namespace zanfo
