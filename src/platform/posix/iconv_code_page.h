// A code page as iconv converts it, one character at a time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/posix/iconv_converter.h"
#include "core/codepage/code_page.h"

namespace zanfo::posix {

class IconvCodePage final : public CodePage {
 public:
  // Code page `number`, which iconv knows as `name`: 932, "CP932". Its lead
  // bytes are those of the code page's own ranges.
  IconvCodePage(std::uint32_t number, const std::string& name) noexcept;

  // Whether iconv knows the code page both ways.
  [[nodiscard]] bool ok() const noexcept { return toCodePage_.IsOpen() && fromCodePage_.IsOpen(); }

  [[nodiscard]] CodePageChar FromUnicode(char32_t c) noexcept override;
  [[nodiscard]] std::optional<char32_t> ToUnicode(CodePageChar character) noexcept override;

 private:
  IconvConverter toCodePage_;
  IconvConverter fromCodePage_;
};

}  // namespace zanfo::posix
