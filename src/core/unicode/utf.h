// The two forms in which programs hand text around: UTF-8 (Linux desktops,
// pipes) and UTF-16 (the Windows clipboard). Each form reads one character
// at a time and writes characters back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/unicode/character_properties.h"

namespace zanfo::unicode {

// One character read from text: its code point and how many code units it
// took; 0 units when the text holds no character there (malformed input).
struct Decoded {
  char32_t codePoint;
  std::size_t units;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8 {
  using Unit = char;
  static constexpr std::size_t kMaxUnits = 4;

  // The character at `at`, which lies before `end`. Overlong forms,
  // surrogates, values past U+10FFFF and sequences cut short are no
  // characters.
  static Decoded Decode(const Unit* at, const Unit* end) noexcept {
    const auto lead = static_cast<std::uint8_t>(*at);
    if (lead < 0x80) return {lead, 1};
    // Most text past ASCII takes three bytes: kana, kanji, Hangul, the
    // punctuation of each script.
    if ((lead & 0xF0u) == 0xE0 && end - at >= 3) {
      const auto second = static_cast<std::uint8_t>(at[1]);
      const auto third = static_cast<std::uint8_t>(at[2]);
      if ((second & 0xC0u) == 0x80 && (third & 0xC0u) == 0x80) {
        const char32_t codePoint = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < 0x800 || surrogate) return {0, 0};
        return {codePoint, 3};
      }
    }
    std::size_t units = 0;
    char32_t codePoint = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      units = 2, codePoint = lead & 0x1Fu, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      units = 3, codePoint = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      units = 4, codePoint = lead & 0x07u, lowest = 0x10000;
    } else {
      return {0, 0};
    }
    if (static_cast<std::size_t>(end - at) < units) return {0, 0};
    for (std::size_t i = 1; i < units; ++i) {
      const auto next = static_cast<std::uint8_t>(at[i]);
      if ((next & 0xC0) != 0x80) return {0, 0};
      codePoint = codePoint << 6 | (next & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < lowest || surrogate || codePoint > kLastCodePoint) return {0, 0};
    return {codePoint, units};
  }

  // Writes `c`, a code point that is no surrogate, and gives the end.
  static Unit* Encode(char32_t c, Unit* out) noexcept {
    if (c < 0x80) {
      *out++ = static_cast<Unit>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<Unit>(0xC0 | c >> 6);
      *out++ = Continuation(c);
    } else if (c < 0x10000) {
      *out++ = static_cast<Unit>(0xE0 | c >> 12);
      *out++ = Continuation(c >> 6);
      *out++ = Continuation(c);
    } else {
      *out++ = static_cast<Unit>(0xF0 | c >> 18);
      *out++ = Continuation(c >> 12);
      *out++ = Continuation(c >> 6);
      *out++ = Continuation(c);
    }
    return out;
  }

 private:
  static Unit Continuation(char32_t bits) noexcept { return static_cast<Unit>(0x80 | (bits & 0x3F)); }
};

struct Utf16 {
  using Unit = char16_t;
  static constexpr std::size_t kMaxUnits = 2;

  // The character at `at`, which lies before `end`. A surrogate that is not
  // part of a pair reads as itself: Windows text may hold one, and it must
  // come back as it was.
  static Decoded Decode(const Unit* at, const Unit* end) noexcept {
    const char16_t first = *at;
    if (IsHighSurrogate(first) && end - at >= 2 && IsLowSurrogate(at[1])) {
      return {0x10000 + ((char32_t{first} - 0xD800) << 10 | (char32_t{at[1]} - 0xDC00)), 2};
    }
    return {first, 1};
  }

  // Writes `c`; a lone surrogate is written as the one unit it is.
  static Unit* Encode(char32_t c, Unit* out) noexcept {
    if (c < 0x10000) {
      *out++ = static_cast<Unit>(c);
    } else {
      *out++ = static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10));
      *out++ = static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    return out;
  }

 private:
  static bool IsHighSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
  static bool IsLowSurrogate(char16_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }
};

}  // namespace zanfo::unicode
