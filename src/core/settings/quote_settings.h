// The user's settings, read from "Zanfo.ini" beside the executable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/win32/executable_path.h"

namespace zanfo {

inline constexpr std::size_t kQuoteMarkSize = 512;

struct QuoteSettings {
  // Put before every line of the result; bytes of the ANSI code page.
  std::array<char, kQuoteMarkSize> quoteMark{};
  // Wrap width in bytes; the run wraps only when it is greater than 0.
  std::int32_t lineWidth = -1;
  // The run converts half-width katakana only when this equals 1.
  std::uint8_t kanaFlag = 0;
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

// Resets `settings` to the defaults, then applies every key line of the
// settings file at `path`. A missing or unreadable file, or one of more than
// kMaxSettingsFileSize bytes, leaves the defaults.
void ReadQuoteSettings(QuoteSettings& settings, const char* path,
                       SettingsEncoding encoding = SettingsEncoding::kShiftJis) noexcept;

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
  // quote mark's own.
  SettingsEncoding quoteMarkEncoding = SettingsEncoding::kShiftJis;
  // The first quote mark line left out: why, its line number from 1, and
  // the encoding of its key.
  LeftOut leftOut = LeftOut::kNone;
  std::size_t leftOutLine = 0;
  SettingsEncoding leftOutEncoding = SettingsEncoding::kShiftJis;
};

// The longest quote mark a line keyed in `encoding` can set: a piece less the
// key, the "=" and the two double quotes.
[[nodiscard]] std::size_t MaxQuoteMarkLength(SettingsEncoding encoding) noexcept;

// Resets `settings` to the defaults, then applies every key line of `file`,
// a regular file read from its start, up to `limit` bytes. Each line is taken by its
// key in Shift-JIS or in UTF-8, whichever it begins with, so that a file may
// mix the two and a stray byte elsewhere in it changes nothing; a UTF-8
// byte-order mark at the start is passed over. A file larger than `limit`,
// or one that cannot be read to its end, leaves the defaults.
[[nodiscard]] SettingsFileReading ReadSettingsFile(QuoteSettings& settings, std::FILE* file,
                                                   std::size_t limit = kMaxSettingsFileSize) noexcept;


// Reads "Zanfo.ini" in the executable's directory, as ReadQuoteSettings
// does. Where the platform cannot say where that is, or the path would not
// fit its buffer, the defaults stand.
void LoadQuoteSettings(QuoteSettings& settings, ExecutablePath& executable) noexcept;

}  // namespace zanfo
