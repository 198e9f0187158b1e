// LoadQuoteSettings on any settings file, written to a real file beside the
// executable. The record must match what a plain reading of the file's rules
// gives: text-mode lines in pieces of 511 bytes, each matched on its own.
#include <algorithm>
#include <string>

#include "platform/win32/load_quote_settings.h"
#include "support.h"
#include "support/memory_clipboard.h"
#include "support/settings_file.h"

namespace zanfo::fuzz {
namespace {

constexpr char kEndOfFile = '\x1A';
constexpr std::size_t kPieceLength = 511;

struct Expected {
  std::string quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
};

// The file as text-mode input presents it: CR LF reads as LF, 0x1A ends it.
std::string AsTextMode(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size() && bytes[at] != kEndOfFile; ++at) {
    if (bytes.substr(at, 2) != "\r\n") text += bytes[at];
  }
  return text;
}

std::int32_t Number(std::string_view value) {
  const std::size_t start = std::min(value.find_first_not_of("\t\n\v\f\r "), value.size());
  value.remove_prefix(start);
  const bool negative = value.starts_with('-');
  if (value.starts_with('-') || value.starts_with('+')) value.remove_prefix(1);
  std::uint32_t number = 0;
  for (const char digit : value.substr(0, value.find_first_not_of("0123456789"))) {
    number = number * 10u + static_cast<std::uint32_t>(digit - '0');
  }
  return static_cast<std::int32_t>(negative ? ~number + 1u : number);
}

void Apply(Expected& settings, std::string_view piece) {
  const std::string_view text = piece.substr(0, piece.find('\0'));
  const std::size_t equals = text.find('=');
  const std::size_t open = equals == std::string_view::npos ? equals : text.find('"', equals + 1);
  const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
  if (close == std::string_view::npos) return;
  const std::string_view value = text.substr(open + 1, close - open - 1);
  if (piece.starts_with(test::kQuoteKey)) settings.quoteMark = value;
  if (piece.starts_with(test::kWidthKey)) settings.lineWidth = Number(value);
  if (piece.starts_with(test::kKanaKey)) settings.kanaFlag = static_cast<std::uint8_t>(Number(value));
}

Expected Read(std::string_view file) {
  Expected settings;
  const std::string text = AsTextMode(file);
  for (std::size_t line = 0; line < text.size();) {
    const std::size_t end = std::min(text.find('\n', line), text.size() - 1) + 1;
    for (std::size_t piece = line; piece < end; piece += kPieceLength) {
      Apply(settings, std::string_view(text).substr(piece, std::min(kPieceLength, end - piece)));
    }
    line = end;
  }
  return settings;
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const std::string file = input.ConsumeRemainingBytesAsString();
  test::MemoryClipboard executable(ReportMisuse);
  PlaceSettings(executable, file);

  QuoteSettings settings;
  settings.quoteMark.fill('#');
  LoadQuoteSettings(settings, executable);
  const Expected expected = Read(file);

  const auto terminator = std::find(settings.quoteMark.begin(), settings.quoteMark.end(), '\0');
  Require(terminator != settings.quoteMark.end(), "the quote mark is NUL-terminated in its array");
  const std::string_view quoteMark(settings.quoteMark.data());
  Require(quoteMark == expected.quoteMark, "the quote mark is the last quote-mark line's value",
          [&] { return Difference(expected.quoteMark, quoteMark); });
  Require(settings.lineWidth == expected.lineWidth, "the width is the last width line's number",
          [&] { return std::to_string(settings.lineWidth) + " instead of " + std::to_string(expected.lineWidth); });
  Require(settings.kanaFlag == expected.kanaFlag, "the flag is the low 8 bits of the last flag line's number");
}

}  // namespace zanfo::fuzz
