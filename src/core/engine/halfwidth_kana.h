// Conversion of half-width katakana into their full-width code page 932 forms.
#pragma once

#include <cstdint>

#include "core/text/text.h"

namespace zanfo {

inline constexpr std::uint8_t kVoicedMark = 0xDE;
inline constexpr std::uint8_t kSemivoicedMark = 0xDF;

// The full-width code of the character at `cursor`, moving the cursor past
// what it consumed: a double-byte character (its own code, 2 bytes), or a
// half-width kana (1 byte, 2 with a sound mark that combines with it).
// Anything else gives 0 and leaves the cursor where it was; so does a lead
// byte directly before the terminator, which has no trail byte to pair with.
[[nodiscard]] std::uint16_t NextFullwidthCode(const char*& cursor) noexcept;

// Stores in `result` a new text in which every half-width kana of `text` is
// full-width; all other bytes are copied. `text` is left as it was. `result`
// is empty when its buffer cannot be had. Always returns 0.
int ConvertHalfwidthKana(Text& result, const char* text) noexcept;

}  // namespace zanfo
