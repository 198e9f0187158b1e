// A code page as iconv converts it, one character at a time.
#pragma once

#include <string>

#include "platform/posix/iconv_converter.h"
#include "core/codepage/code_page.h"

namespace zanfo::posix {

class IconvCodePage final : public CodePage {
 public:
  // `name` as iconv knows the code page: "CP932".
  explicit IconvCodePage(const std::string& name) noexcept;

  // Whether iconv knows the code page both ways.
  [[nodiscard]] bool ok() const noexcept { return toCodePage_.IsOpen() && fromCodePage_.IsOpen(); }

  [[nodiscard]] CodePageChar FromUnicode(char32_t c) noexcept override;
  [[nodiscard]] std::optional<char32_t> ToUnicode(CodePageChar character) noexcept override;

 private:
  IconvConverter toCodePage_;
  IconvConverter fromCodePage_;
};

}  // namespace zanfo::posix
