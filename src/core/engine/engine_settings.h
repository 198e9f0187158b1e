// What the engine needs of the user's settings, decided once from the
// settings file's record: the quote mark with the encoding its bytes are in,
// whether to convert half-width katakana, the wrap width or none, and how
// wrapped lines are filled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/settings/quote_settings.h"

namespace zanfo {

struct QuoteMark {
  std::array<char, kQuoteMarkSize> bytes{};
  std::size_t length = 0;
  // Bytes of the code page, or UTF-8 from a settings file written in it.
  SettingsEncoding encoding = SettingsEncoding::kShiftJis;

  [[nodiscard]] std::string_view view() const noexcept { return {bytes.data(), length}; }
};

// How lines are filled when a width is set (core/fill/line_filler.h).
struct FillSettings {
  // Lines break only where the line-breaking rules allow it.
  bool lineBreakRules = false;
  // A line that begins with quote marks repeats them, and its indentation,
  // on every line it wraps into.
  bool quoteContinuation = false;
  // The lines of one paragraph are joined before they are filled.
  bool paragraphReflow = false;
  // With the rules, one closing 。 or 、 may stand past the width.
  bool hangingPunctuation = false;

  // Whether lines are filled, rather than wrapped at the exact width.
  [[nodiscard]] bool fillsLines() const noexcept { return lineBreakRules || quoteContinuation || paragraphReflow; }
  // Whether each line's quote marks and indentation are read.
  [[nodiscard]] bool readsMarks() const noexcept { return quoteContinuation || paragraphReflow; }
};

struct EngineSettings {
  QuoteMark quoteMark;
  bool convertKana = false;
  // Lines are wrapped only with a width, which is always above 0.
  std::optional<std::int32_t> wrapWidth;
  FillSettings fill;

  [[nodiscard]] bool fillsLines() const noexcept { return wrapWidth && fill.fillsLines(); }
};

[[nodiscard]] EngineSettings DecideEngineSettings(const QuoteSettings& settings,
                                                  SettingsEncoding encoding = SettingsEncoding::kShiftJis) noexcept;

}  // namespace zanfo
