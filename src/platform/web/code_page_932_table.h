// Code page 932 as glibc's iconv converts it, one character at a time: the
// tables that scripts/generate_code_page_table.py writes at build time, so
// that the page quotes as zanfo on Linux does.
#pragma once

#include <cstdint>
#include <span>

namespace zanfo::web {

// A byte, or a pair of bytes lead byte first, that reads as one character.
struct CodeToCharacter {
  std::uint16_t code;
  char16_t character;
  std::uint8_t length;
};

// A character that converts into the code page; the code as above.
struct CharacterToCode {
  char16_t character;
  std::uint16_t code;
  std::uint8_t length;
};

// Sorted by length, then by code.
[[nodiscard]] std::span<const CodeToCharacter> CodePage932ToUnicode() noexcept;
// Sorted by character. Nothing beyond the Basic Multilingual Plane converts.
[[nodiscard]] std::span<const CharacterToCode> UnicodeToCodePage932() noexcept;

}  // namespace zanfo::web
