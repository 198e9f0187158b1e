// Quoting text through the engine, for the tests and fuzzers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage/code_page.h"
#include "core/engine/line_rules.h"
#include "core/settings/quote_settings.h"

namespace zanfo::test {

struct UnicodeSettings {
  // The quote mark in UTF-8, or in the code page for QuoteBytes.
  std::string_view quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
  LineRules lines{};
  std::uint8_t lineBreakFlag = 0;
  std::uint8_t quoteContinuationFlag = 0;
  std::uint8_t paragraphReflowFlag = 0;
  std::uint8_t hangingPunctuationFlag = 0;
};

// The settings file's record that gives these settings.
[[nodiscard]] QuoteSettings ToQuoteSettings(const UnicodeSettings& settings);

// Where a text is cut into the pieces it is fed in, in code units, in
// order; the text goes in whole when there are none.
using Cuts = std::vector<std::size_t>;

// Quotes Unicode `text` with the characters of `codePage`.
[[nodiscard]] std::string QuoteUtf8(std::string_view text, const UnicodeSettings& settings, CodePage& codePage,
                                    const Cuts& cuts = {});
[[nodiscard]] std::u16string QuoteUtf16(std::u16string_view text, const UnicodeSettings& settings,
                                        CodePage& codePage, const Cuts& cuts = {});

// The byte run: `bytes` of `codePage` converted, wrapped or filled, and
// quoted by the byte stages, fed in pieces as `cuts` says.
[[nodiscard]] std::string QuoteBytes(std::string_view bytes, const UnicodeSettings& settings, CodePage& codePage,
                                     const Cuts& cuts = {});
// The same with filled lines read by the engine of 16-bit units, the bytes
// widened one to a unit, as the Windows program fills them; the engine of
// 8-bit units above takes shortcuts that this one does not.
[[nodiscard]] std::string QuoteWidenedBytes(std::string_view bytes, const UnicodeSettings& settings,
                                            CodePage& codePage, const Cuts& cuts = {});

}  // namespace zanfo::test
