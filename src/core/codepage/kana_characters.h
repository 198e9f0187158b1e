// The half-width katakana conversion for Unicode text: the same tables as
// the conversion of code page 932 bytes, with their results read as Unicode
// characters, so that Unicode text converts exactly as its bytes would.
#pragma once

namespace zanfo {

inline constexpr char32_t kFirstHalfwidthKanaCharacter = 0xFF61;  // ｡
inline constexpr char32_t kLastHalfwidthKanaCharacter = 0xFF9F;    // ﾟ

constexpr bool IsHalfwidthKanaCharacter(char32_t c) noexcept {
  return c >= kFirstHalfwidthKanaCharacter && c <= kLastHalfwidthKanaCharacter;
}

// The full-width form of the half-width kana `kana`.
[[nodiscard]] char32_t FullwidthKanaCharacter(char32_t kana) noexcept;

// The full-width form of `kana` with the sound mark `mark` (U+FF9E or
// U+FF9F) after it, when the two combine; 0 when they do not.
[[nodiscard]] char32_t CombinedKanaCharacter(char32_t kana, char32_t mark) noexcept;

}  // namespace zanfo
