// The quote mark in the form a run writes: the one place where it is
// converted between the code page and Unicode.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/text_forms.h"
#include "core/unicode/utf.h"

namespace zanfo {

template <typename Form>
class QuoteMarkText {
 public:
  using Unit = typename Form::Unit;

  // A code page quote mark in Unicode: a byte that begins no character of
  // the code page reads as U+FFFD. A UTF-8 quote mark in the code page: when
  // the code page cannot hold one of its characters, the text is empty and
  // `missing` names that character.
  QuoteMarkText(const QuoteMark& mark, CodePageMap& map) noexcept;

  [[nodiscard]] std::basic_string_view<Unit> view() const noexcept { return {units_.data(), length_}; }
  [[nodiscard]] std::optional<char32_t> missing() const noexcept { return missing_; }

 private:
  std::array<Unit, kQuoteMarkSize * unicode::Utf8::kMaxUnits> units_{};
  std::size_t length_ = 0;
  std::optional<char32_t> missing_;
};

extern template class QuoteMarkText<CodePageBytes>;
extern template class QuoteMarkText<unicode::Utf8>;
extern template class QuoteMarkText<unicode::Utf16>;

}  // namespace zanfo
