#include "core/settings/quote_settings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "core/settings/settings_pieces.h"
#include "core/text/valid_utf8.h"

namespace zanfo {

namespace {

struct Keys {
  std::string_view quoteMark;
  std::string_view lineWidth;
  std::string_view kanaFlag;
  std::string_view lineBreakFlag;
  std::string_view quoteContinuationFlag;
  std::string_view paragraphReflowFlag;
  std::string_view hangingPunctuationFlag;
};

// 引用符, １行桁数, 半角カナ変換フラグ, 禁則処理フラグ, 引用継続フラグ, 段落整形フラグ,
// ぶら下げフラグ, as Shift-JIS bytes and in UTF-8.
constexpr Keys kShiftJisKeys = {
    "\x88\xF8\x97\x70\x95\x84",
    "\x82\x50\x8D\x73\x8C\x85\x90\x94",
    "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F",
    "\x8B\xD6\x91\xA5\x8F\x88\x97\x9D\x83\x74\x83\x89\x83\x4F",
    "\x88\xF8\x97\x70\x8C\x70\x91\xB1\x83\x74\x83\x89\x83\x4F",
    "\x92\x69\x97\x8E\x90\xAE\x8C\x60\x83\x74\x83\x89\x83\x4F",
    "\x82\xD4\x82\xE7\x89\xBA\x82\xB0\x83\x74\x83\x89\x83\x4F",
};
constexpr Keys kUtf8Keys = {
    "\xE5\xBC\x95\xE7\x94\xA8\xE7\xAC\xA6",
    "\xEF\xBC\x91\xE8\xA1\x8C\xE6\xA1\x81\xE6\x95\xB0",
    "\xE5\x8D\x8A\xE8\xA7\x92\xE3\x82\xAB\xE3\x83\x8A\xE5\xA4\x89\xE6\x8F\x9B"
    "\xE3\x83\x95\xE3\x83\xA9\xE3\x82\xB0",
    "\xE7\xA6\x81\xE5\x89\x87\xE5\x87\xA6\xE7\x90\x86\xE3\x83\x95\xE3\x83\xA9\xE3\x82\xB0",
    "\xE5\xBC\x95\xE7\x94\xA8\xE7\xB6\x99\xE7\xB6\x9A\xE3\x83\x95\xE3\x83\xA9\xE3\x82\xB0",
    "\xE6\xAE\xB5\xE8\x90\xBD\xE6\x95\xB4\xE5\xBD\xA2\xE3\x83\x95\xE3\x83\xA9\xE3\x82\xB0",
    "\xE3\x81\xB6\xE3\x82\x89\xE4\xB8\x8B\xE3\x81\x92\xE3\x83\x95\xE3\x83\xA9\xE3\x82\xB0",
};
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A whole piece always fits in the quote mark with its terminator.
static_assert(kMaxPieceLength < kQuoteMarkSize);

// The bytes between the double quotes that follow the first "=", or nothing
// when the piece lacks any of the three. A NUL ends the piece's text.
std::optional<std::string_view> FindValue(std::string_view piece) noexcept {
  if (const std::size_t nul = piece.find('\0'); nul != std::string_view::npos) piece.remove_suffix(piece.size() - nul);
  const std::size_t equals = piece.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::size_t open = piece.find('"', equals + 1);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = piece.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string_view(piece.data() + open + 1, close - open - 1);
}

bool IsBlank(char byte) noexcept { return (byte >= '\t' && byte <= '\r') || byte == ' '; }
bool IsDigit(char byte) noexcept { return byte >= '0' && byte <= '9'; }

// Leading blanks, an optional sign and the digits that follow, in 32-bit
// arithmetic that wraps around on too many digits. No digits give 0.
std::int32_t ReadNumber(std::string_view value) noexcept {
  std::size_t at = 0;
  while (at < value.size() && IsBlank(value[at])) ++at;
  const bool negative = at < value.size() && value[at] == '-';
  if (at < value.size() && (value[at] == '-' || value[at] == '+')) ++at;
  std::uint32_t number = 0;
  for (; at < value.size() && IsDigit(value[at]); ++at) {
    number = number * 10 + static_cast<std::uint32_t>(value[at] - '0');
  }
  return static_cast<std::int32_t>(negative ? 0u - number : number);
}

enum class Key : std::uint8_t {
  kQuoteMark,
  kLineWidth,
  kKanaFlag,
  kLineBreakFlag,
  kQuoteContinuationFlag,
  kParagraphReflowFlag,
  kHangingPunctuationFlag,
};

// The key that `piece` begins with, of `keys`.
std::optional<Key> KeyAtStart(std::string_view piece, const Keys& keys) noexcept {
  if (piece.starts_with(keys.quoteMark)) return Key::kQuoteMark;
  if (piece.starts_with(keys.lineWidth)) return Key::kLineWidth;
  if (piece.starts_with(keys.kanaFlag)) return Key::kKanaFlag;
  if (piece.starts_with(keys.lineBreakFlag)) return Key::kLineBreakFlag;
  if (piece.starts_with(keys.quoteContinuationFlag)) return Key::kQuoteContinuationFlag;
  if (piece.starts_with(keys.paragraphReflowFlag)) return Key::kParagraphReflowFlag;
  if (piece.starts_with(keys.hangingPunctuationFlag)) return Key::kHangingPunctuationFlag;
  return std::nullopt;
}

// A flag is a byte: only the low 8 bits of the number count.
std::uint8_t ReadFlag(std::string_view value) noexcept { return static_cast<std::uint8_t>(ReadNumber(value)); }

void ApplyValue(QuoteSettings& settings, Key key, std::string_view value) noexcept {
  switch (key) {
    case Key::kQuoteMark:
      std::copy(value.begin(), value.end(), settings.quoteMark.data());
      settings.quoteMark[value.size()] = '\0';
      break;
    case Key::kLineWidth: settings.lineWidth = ReadNumber(value); break;
    case Key::kKanaFlag: settings.kanaFlag = ReadFlag(value); break;
    case Key::kLineBreakFlag: settings.lineBreakFlag = ReadFlag(value); break;
    case Key::kQuoteContinuationFlag: settings.quoteContinuationFlag = ReadFlag(value); break;
    case Key::kParagraphReflowFlag: settings.paragraphReflowFlag = ReadFlag(value); break;
    case Key::kHangingPunctuationFlag: settings.hangingPunctuationFlag = ReadFlag(value); break;
  }
}

const Keys& KeysIn(SettingsEncoding encoding) noexcept {
  return encoding == SettingsEncoding::kUtf8 ? kUtf8Keys : kShiftJisKeys;
}

// A piece that fills its room without a line end: its line goes on.
bool IsCut(std::string_view piece) noexcept { return piece.size() == kMaxPieceLength && !piece.ends_with('\n'); }

// Applies one piece that begins with `key` in `encoding`; notes a quote mark
// line that cannot be applied.
void ApplyKeyLine(QuoteSettings& settings, SettingsFileReading& reading, std::string_view piece, Key key,
                  SettingsEncoding encoding, std::size_t line) noexcept {
  const std::optional<std::string_view> value = FindValue(piece);
  if (key == Key::kQuoteMark) {
    using LeftOut = SettingsFileReading::LeftOut;
    LeftOut leftOut = LeftOut::kNone;
    if (!value && IsCut(piece)) leftOut = LeftOut::kTooLong;
    if (value && encoding == SettingsEncoding::kUtf8 && !IsValidUtf8(*value)) leftOut = LeftOut::kNotUtf8;
    if (leftOut != LeftOut::kNone) {
      if (reading.leftOut == LeftOut::kNone) {
        reading.leftOut = leftOut;
        reading.leftOutLine = line;
        reading.leftOutEncoding = encoding;
      }
      return;
    }
    if (value) {
      reading.quoteMarkEncoding = encoding;
      reading.quoteMarkLine = line;
    }
  }
  if (value) ApplyValue(settings, key, *value);
}

// Passes over a byte-order mark that stands at the start of `file`.
void SkipByteOrderMark(std::FILE* file) noexcept {
  std::array<char, kUtf8ByteOrderMark.size()> start{};
  const std::size_t read = std::fread(start.data(), 1, start.size(), file);
  if (std::string_view(start.data(), read) != kUtf8ByteOrderMark) std::rewind(file);
}

}  // namespace

std::size_t MaxQuoteMarkLength(SettingsEncoding encoding) noexcept {
  return kMaxPieceLength - KeysIn(encoding).quoteMark.size() - std::string_view("=\"\"").size();
}

SettingsFileReading ReadSettingsFile(QuoteSettings& settings, std::FILE* file, KeyEncodings keyEncodings,
                                     std::size_t limit) noexcept {
  settings = QuoteSettings{};
  SettingsFileReading reading;
  QuoteSettings read;
  const bool utf8Keys = keyEncodings == KeyEncodings::kShiftJisOrUtf8;
  // A byte-order mark says UTF-8; where only Shift-JIS keys count, it is
  // just bytes in front of the first line.
  if (utf8Keys) SkipByteOrderMark(file);
  SettingsPieces pieces(file, limit);
  std::size_t line = 1;
  while (const std::optional<std::string_view> piece = pieces.Next()) {
    for (const SettingsEncoding encoding : {SettingsEncoding::kShiftJis, SettingsEncoding::kUtf8}) {
      if (encoding == SettingsEncoding::kUtf8 && !utf8Keys) break;
      if (const std::optional<Key> key = KeyAtStart(*piece, KeysIn(encoding))) {
        ApplyKeyLine(read, reading, *piece, *key, encoding, line);
        break;
      }
    }
    if (piece->ends_with('\n')) ++line;
  }
  if (pieces.overLimit()) {
    reading.result = SettingsFileReading::Result::kTooLarge;
  } else if (std::ferror(file)) {
    reading.result = SettingsFileReading::Result::kReadError;
  } else {
    settings = read;
  }
  return reading;
}


}  // namespace zanfo
