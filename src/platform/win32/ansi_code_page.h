// An ANSI code page: its lead bytes, and its characters as the system
// converts them.
#pragma once

#include <cstdint>

#include "core/codepage/code_page.h"

namespace zanfo {

// An ANSI code page as WideCharToMultiByte and MultiByteToWideChar convert
// it, never with a look-alike in place of a character.
class AnsiCodePage final : public CodePage {
 public:
  // Code page `number`, with the lead bytes GetCPInfo gives for a code page
  // without ranges of its own.
  explicit AnsiCodePage(std::uint32_t number) noexcept;

  [[nodiscard]] CodePageChar FromUnicode(char32_t c) noexcept override;
  [[nodiscard]] std::optional<char32_t> ToUnicode(CodePageChar character) noexcept override;
};

}  // namespace zanfo
