// Which of the clipboard's two texts a run quotes, and in which code page.
//
// The clipboard's ANSI text (CF_TEXT) is in the ANSI code page of the
// clipboard's locale (CF_LOCALE) when it has one, else in the system's. The
// system makes either text from the other for a program that asks for the one
// it lacks, so the two read the same, unless the Unicode text holds
// characters that the code page lacks, or a program put two texts there, or
// the ANSI text holds bytes that stand for no character. The settings file's
// quote mark is UTF-8, or bytes of a code page of its own, whatever the
// text's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/codepage/code_page.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/quote_mark_text.h"
#include "core/unicode/utf.h"
#include "platform/outcome.h"
#include "platform/win32/platform.h"

namespace zanfo {

class TextChoice {
 public:
  // `quoteMark` is in UTF-8, or in `markCodePage`; both must outlive the
  // choice.
  TextChoice(Platform& platform, const QuoteMark& quoteMark, CodePage& markCodePage) noexcept
      : platform_(platform), quoteMark_(quoteMark), markCodePage_(markCodePage) {}

  // Decides from the ANSI text, the Unicode text when the clipboard gives
  // one, and the value of CF_LOCALE when it has one, each up to its NUL.
  // The Unicode text is quoted on a UTF-8 code page, where it is the text,
  // and where it reads otherwise than the ANSI text; the ANSI text where it
  // alone holds the original bytes; where the two read the same, the ANSI
  // text, unless its code page cannot hold the quote mark. Gives the outcome
  // when the run cannot go on: no memory, no Unicode text on a UTF-8 code
  // page, an ANSI text there that is no UTF-8 beside only the system's lossy
  // copy of it, or the original ANSI text and a quote mark its code page
  // lacks.
  [[nodiscard]] std::optional<Outcome> Choose(std::string_view ansi, std::optional<std::u16string_view> unicode,
                                              std::optional<std::uint32_t> locale) noexcept;

  // Once Choose went well: which text, and what quotes it.
  [[nodiscard]] bool quotesUnicode() const noexcept { return quotesUnicode_; }
  // The ANSI text's code page, and its map.
  [[nodiscard]] CodePage& codePage() const noexcept { return *codePage_; }
  [[nodiscard]] CodePageMap& map() noexcept { return *map_; }
  // The quote mark for the text chosen.
  [[nodiscard]] std::string_view ansiQuoteMark() const noexcept { return ansiMark_; }
  [[nodiscard]] std::u16string_view unicodeQuoteMark() const noexcept { return unicodeMark_->view(); }

 private:
  [[nodiscard]] bool PlaceAnsiMark(bool markCodePage) noexcept;

  Platform& platform_;
  const QuoteMark& quoteMark_;
  CodePage& markCodePage_;
  CodePage* codePage_ = nullptr;
  std::optional<CodePageMap> map_;
  // Reads the quote mark where its code page is not the text's.
  std::optional<CodePageMap> markMap_;
  std::optional<QuoteMarkText<unicode::Utf16>> unicodeMark_;
  bool quotesUnicode_ = false;
  std::string_view ansiMark_;
  // The quote mark's characters in the text's code page, where they are not
  // the file's bytes: each in two bytes at most.
  std::array<char, 2 * kQuoteMarkSize> convertedMark_{};
};

}  // namespace zanfo
