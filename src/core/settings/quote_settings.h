// The user's settings, read from a settings file "Zanfo.ini": where that file
// lives is the platform's to say.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace zanfo {

inline constexpr std::size_t kQuoteMarkSize = 512;

struct QuoteSettings {
  // Put before every line of the result; bytes of the ANSI code page.
  std::array<char, kQuoteMarkSize> quoteMark{};
  // Wrap width in bytes; the run wraps only when it is greater than 0.
  std::int32_t lineWidth = -1;
  // The run converts half-width katakana only when this equals 1.
  std::uint8_t kanaFlag = 0;
  // With a width, lines break where the line-breaking rules allow it (words
  // stay whole, 。 never starts a line) only when this equals 1.
  std::uint8_t lineBreakFlag = 0;
  // With a width, a quoted line that wraps repeats its quote marks on every
  // line it becomes only when this equals 1.
  std::uint8_t quoteContinuationFlag = 0;
  // With a width, the lines of one paragraph are joined before they are
  // filled only when this equals 1.
  std::uint8_t paragraphReflowFlag = 0;
  // With the line-breaking rules, a closing 。 or 、 may hang past the width
  // only when this equals 1.
  std::uint8_t hangingPunctuationFlag = 0;
};

// How a settings file is written: its keys, and the bytes of its quote mark.
enum class SettingsEncoding : std::uint8_t {
  kShiftJis,
  // A byte-order mark in front of the first line is passed over.
  kUtf8,
};

// The most bytes a settings file is read for. A file of three key lines holds
// a few hundred; one larger than this is something else, and the defaults
// stand instead.
inline constexpr std::size_t kMaxSettingsFileSize = std::size_t{1} << 20;

// What reading a settings file found, for the user who asks why the settings
// are not what the file seems to say.
struct SettingsFileReading {
  enum class Result : std::uint8_t {
    kRead,
    // The file holds more than the limit: none of it applies.
    kTooLarge,
    // Reading failed on the way: none of it applies.
    kReadError,
  };
  // Why a quote mark line is left out, though it begins with the key.
  enum class LeftOut : std::uint8_t {
    kNone,
    // The line goes on past its first piece before the closing quote.
    kTooLong,
    // Its key is in UTF-8, its quote mark is not.
    kNotUtf8,
  };

  Result result = Result::kRead;
  // The encoding of the key line that set the quote mark, which is the
  // quote mark's own, and its line number from 1; 0 when none did.
  SettingsEncoding quoteMarkEncoding = SettingsEncoding::kShiftJis;
  std::size_t quoteMarkLine = 0;
  // The first quote mark line left out: why, its line number from 1, and
  // the encoding of its key.
  LeftOut leftOut = LeftOut::kNone;
  std::size_t leftOutLine = 0;
  SettingsEncoding leftOutEncoding = SettingsEncoding::kShiftJis;
};

// The longest quote mark a line keyed in `encoding` can set: a piece less the
// key, the "=" and the two double quotes.
[[nodiscard]] std::size_t MaxQuoteMarkLength(SettingsEncoding encoding) noexcept;

// Which keys a settings file is read with.
enum class KeyEncodings : std::uint8_t {
  // The keys in Shift-JIS alone, and the quote mark in the code page's
  // bytes: the Windows program's settings.
  kShiftJis,
  // Each line by its key in Shift-JIS or in UTF-8, whichever it begins with,
  // so that a file may mix the two and a stray byte elsewhere in it changes
  // nothing; a UTF-8 byte-order mark at the start is passed over.
  kShiftJisOrUtf8,
};

// Resets `settings` to the defaults, then applies every key line of `file`,
// a regular file read from its start, up to `limit` bytes. A file larger
// than `limit`, or one that cannot be read to its end, leaves the defaults.
[[nodiscard]] SettingsFileReading ReadSettingsFile(QuoteSettings& settings, std::FILE* file,
                                                   KeyEncodings keyEncodings,
                                                   std::size_t limit = kMaxSettingsFileSize) noexcept;


}  // namespace zanfo
