// Code page 932 from tables, where no platform converts it.
#pragma once

#include "core/codepage/code_page.h"

namespace zanfo::web {

class TableCodePage final : public CodePage {
 public:
  TableCodePage() noexcept;

  [[nodiscard]] CodePageChar FromUnicode(char32_t c) noexcept override;
  [[nodiscard]] std::optional<char32_t> ToUnicode(CodePageChar character) noexcept override;
};

}  // namespace zanfo::web
