// Conversion of half-width katakana into their full-width code page 932 forms.
#pragma once

#include "core/codepage/character_classes.h"
#include "core/text/text.h"

namespace zanfo {

// Stores in `result` a new text in which every half-width kana of `text` is
// full-width, as KanaStage converts it; all other bytes are copied. `text` is
// left as it was. `result` is empty when its buffer cannot be had. Always
// returns 0.
int ConvertHalfwidthKana(Text& result, const char* text, const LeadByteSet& leadBytes) noexcept;

}  // namespace zanfo
