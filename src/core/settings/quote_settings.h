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
};

// How a settings file is written: its keys, and the bytes of its quote mark.
enum class SettingsEncoding : std::uint8_t {
  kShiftJis,
  // A byte-order mark in front of the first line is passed over.
  kUtf8,
};

// Resets `settings` to the defaults, then applies every key line of the
// settings file at `path`. A missing or unreadable file leaves the defaults.
void ReadQuoteSettings(QuoteSettings& settings, const char* path,
                       SettingsEncoding encoding = SettingsEncoding::kShiftJis) noexcept;

// The same for a file that the caller opened for reading in binary mode and
// closes afterwards; a null `file` is a missing one.
void ReadQuoteSettings(QuoteSettings& settings, std::FILE* file, SettingsEncoding encoding) noexcept;

}  // namespace zanfo
