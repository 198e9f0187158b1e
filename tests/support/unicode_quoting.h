// Quoting text through the engine, for the tests and fuzzers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage/code_page.h"
#include "core/engine/line_rules.h"

namespace zanfo::test {

struct UnicodeSettings {
  // The quote mark in UTF-8, or in the code page for QuoteBytes.
  std::string_view quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
  LineRules lines{};
};

// Where a text is cut into the pieces it is fed in, in code units, in
// order; the text goes in whole when there are none.
using Cuts = std::vector<std::size_t>;

// Quotes Unicode `text` with the characters of `codePage`.
[[nodiscard]] std::string QuoteUtf8(std::string_view text, const UnicodeSettings& settings, CodePage& codePage,
                                    const Cuts& cuts = {});
[[nodiscard]] std::u16string QuoteUtf16(std::u16string_view text, const UnicodeSettings& settings,
                                        CodePage& codePage, const Cuts& cuts = {});

// The byte run of the clipboard: `bytes` of `codePage` converted, wrapped
// and quoted.
[[nodiscard]] std::string QuoteBytes(std::string_view bytes, const UnicodeSettings& settings,
                                     const CodePage& codePage);

}  // namespace zanfo::test
