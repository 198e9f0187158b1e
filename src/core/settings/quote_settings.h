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
  kUtf8,
};

// The most bytes a settings file is read for. A file of seven key lines holds
// a few hundred; one larger than this is something else, and the defaults
// stand instead.
inline constexpr std::size_t kMaxSettingsFileSize = std::size_t{1} << 20;

// What a settings file starts with: a byte-order mark decides its encoding.
enum class ByteOrderMark : std::uint8_t {
  // No mark: each line counts by its key, in Shift-JIS or in UTF-8.
  kNone,
  // UTF-8's mark, passed over; the lines still count by their keys.
  kUtf8,
  // UTF-16, little- or big-endian: read as the UTF-8 text it holds.
  kUtf16Le,
  kUtf16Be,
};

// A line that looks meant to set something, but sets nothing, for the user
// who asks why the settings are not what the file seems to say.
struct SettingsNote {
  enum class Kind : std::uint8_t {
    // A quote mark line goes on past its first piece before the closing
    // quote.
    kQuoteMarkTooLong,
    // Its key is in UTF-8, its quote mark is not.
    kQuoteMarkNotUtf8,
    // A key without "=" and a value in double quotes after it.
    kNoValue,
    // A value without its closing double quote.
    kUnclosedValue,
    // １行桁数 written with the half-width digit 1.
    kHalfwidthOne,
    // A byte-order mark in front of a key, which hides it.
    kByteOrderMarkBeforeKey,
  };

  Kind kind;
  // From 1.
  std::size_t line;
  // The encoding of the line's key.
  SettingsEncoding encoding;
};

// Takes the notes of a reading, one line at a time, in the file's order.
class SettingsNotes {
 public:
  virtual void Note(const SettingsNote& note) noexcept = 0;

 protected:
  SettingsNotes() = default;
  SettingsNotes(const SettingsNotes&) = default;
  SettingsNotes& operator=(const SettingsNotes&) = default;
  ~SettingsNotes() = default;
};

// What reading a settings file found.
struct SettingsFileReading {
  enum class Result : std::uint8_t {
    kRead,
    // The file holds more than the limit: none of it applies.
    kTooLarge,
    // Reading failed on the way: none of it applies.
    kReadError,
  };

  Result result = Result::kRead;
  ByteOrderMark byteOrderMark = ByteOrderMark::kNone;
  // The encoding of the key line that set the quote mark, which is the
  // quote mark's own, and its line number from 1; 0 when none did.
  SettingsEncoding quoteMarkEncoding = SettingsEncoding::kShiftJis;
  std::size_t quoteMarkLine = 0;
};

// The longest quote mark a line keyed in `encoding` can set: a piece less the
// key, the "=" and the two double quotes.
[[nodiscard]] std::size_t MaxQuoteMarkLength(SettingsEncoding encoding) noexcept;

// Resets `settings` to the defaults, then applies every key line of `file`,
// a regular file read from its start, up to `limit` bytes. A file larger
// than `limit`, or one that cannot be read to its end, leaves the defaults.
//
// Each line counts by its key in Shift-JIS or in UTF-8, whichever it begins
// with, so that a file may mix the two and a stray byte elsewhere in it
// changes nothing; a file with UTF-16's byte-order mark is read as the text
// it holds. CR, LF and CR LF all end a line. Numbers and flags may be
// written in full-width digits and signs. `notes`, when given, hears of each
// line that looks meant to set something but sets nothing; they tell of the
// file only when it is read, as the result says.
[[nodiscard]] SettingsFileReading ReadSettingsFile(QuoteSettings& settings, std::FILE* file,
                                                   SettingsNotes* notes = nullptr,
                                                   std::size_t limit = kMaxSettingsFileSize) noexcept;

}  // namespace zanfo
