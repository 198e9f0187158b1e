// Quoting Unicode text through the run, for the tests and fuzzers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/codepage/code_page.h"
#include "core/engine/outcome.h"
#include "core/engine/unicode_run.h"

namespace zanfo::test {

struct UnicodeSettings {
  // The quote mark in UTF-8, or in the code page for QuoteBytes.
  std::string_view quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
  LineEnds lineEnds = LineEnds::kCrLf;
};

// The quoted text, or why the run ended without one.
struct UnicodeQuoted {
  std::optional<Outcome> ended;
  std::basic_string<char> text;
};

// Quotes UTF-8 `text`, with the lead bytes in use and the characters of
// `codePage`.
UnicodeQuoted QuoteUtf8(std::string_view text, const UnicodeSettings& settings, CodePage& codePage);

// The byte run of the clipboard: `bytes` converted, wrapped and quoted.
std::string QuoteBytes(std::string_view bytes, const UnicodeSettings& settings);

}  // namespace zanfo::test
