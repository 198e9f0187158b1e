// LoadQuoteSettings on any settings file, written to a real file beside the
// executable. The record must match what a plain reading of the file's rules
// gives: a UTF-16 file as the UTF-8 text it holds, lines ended by CR, LF or
// CR LF in pieces of 511 bytes, each matched on its own by its key in
// Shift-JIS or in UTF-8, and full-width digits and signs read as ASCII ones.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/valid_utf8.h"
#include "core/unicode/utf.h"
#include "platform/win32/load_quote_settings.h"
#include "support.h"
#include "support/memory_clipboard.h"
#include "support/settings_file.h"

namespace zanfo::fuzz {
namespace {

constexpr char kEndOfFile = '\x1A';
constexpr std::size_t kPieceLength = 511;

// 引用符, １行桁数 and 半角カナ変換フラグ in UTF-8.
const std::string kUtf8QuoteKey = "引用符";
const std::string kUtf8WidthKey = "１行桁数";
const std::string kUtf8KanaKey = "半角カナ変換フラグ";

struct Expected {
  std::string quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
};

// A UTF-16 file as UTF-8, with 0xFF for each unit that is no character.
std::string FromUtf16(std::string_view bytes, bool littleEndian) {
  std::u16string units;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    if (at + 1 == bytes.size()) {
      units += char16_t{0xDC00};
      break;
    }
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    units += static_cast<char16_t>(littleEndian ? second << 8 | first : first << 8 | second);
  }
  std::string text;
  for (std::size_t at = 0; at < units.size();) {
    // Utf16 reads a lone surrogate as itself; here it is no character.
    const unicode::Decoded decoded = unicode::Utf16::Decode(units.data() + at, units.data() + units.size());
    if (decoded.codePoint >= 0xD800 && decoded.codePoint <= 0xDFFF) {
      text += '\xFF';
      ++at;
      continue;
    }
    std::array<char, 4> utf8{};
    text.append(utf8.data(), unicode::Utf8::Encode(decoded.codePoint, utf8.data()));
    at += decoded.units;
  }
  return text;
}

// The text of the file: its byte-order mark read, every line ended by LF,
// and nothing after 0x1A.
std::string AsText(std::string_view bytes) {
  std::string decoded;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    decoded = FromUtf16(bytes.substr(2), bytes.starts_with("\xFF\xFE"));
  } else {
    decoded = bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  }
  std::string text;
  for (std::size_t at = 0; at < decoded.size() && decoded[at] != kEndOfFile; ++at) {
    if (decoded.compare(at, 2, "\r\n") == 0) ++at;
    text += decoded[at] == '\r' ? '\n' : decoded[at];
  }
  return text;
}

// The value with its full-width digits, signs and spaces in ASCII.
std::string InAscii(std::string_view value, bool utf8) {
  const std::vector<std::pair<std::string, char>> forms =
      utf8 ? std::vector<std::pair<std::string, char>>{{"＋", '+'}, {"－", '-'}, {"−", '-'}, {"　", ' '},
                                                       {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'},
                                                       {"４", '4'}, {"５", '5'}, {"６", '6'}, {"７", '7'},
                                                       {"８", '8'}, {"９", '9'}}
           : std::vector<std::pair<std::string, char>>{
                 {"\x81\x7B", '+'}, {"\x81\x7C", '-'}, {"\x81\x40", ' '}, {"\x82\x4F", '0'}, {"\x82\x50", '1'},
                 {"\x82\x51", '2'}, {"\x82\x52", '3'}, {"\x82\x53", '4'}, {"\x82\x54", '5'}, {"\x82\x55", '6'},
                 {"\x82\x56", '7'}, {"\x82\x57", '8'}, {"\x82\x58", '9'}};
  std::string ascii;
  for (std::size_t at = 0; at < value.size();) {
    const auto form = std::ranges::find_if(forms, [&](const auto& f) { return value.substr(at).starts_with(f.first); });
    ascii += form == forms.end() ? value[at] : form->second;
    at += form == forms.end() ? 1 : form->first.size();
  }
  return ascii;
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
  const auto keyed = [&](const std::string& shiftJis, const std::string& utf8) -> std::optional<bool> {
    if (piece.starts_with(shiftJis)) return false;
    if (piece.starts_with(utf8)) return true;
    return std::nullopt;
  };
  if (const std::optional<bool> utf8 = keyed(test::kQuoteKey, kUtf8QuoteKey)) {
    if (!*utf8 || IsValidUtf8(value)) settings.quoteMark = value;
  } else if (const std::optional<bool> utf8Width = keyed(test::kWidthKey, kUtf8WidthKey)) {
    settings.lineWidth = Number(InAscii(value, *utf8Width));
  } else if (const std::optional<bool> utf8Kana = keyed(test::kKanaKey, kUtf8KanaKey)) {
    settings.kanaFlag = static_cast<std::uint8_t>(Number(InAscii(value, *utf8Kana)));
  }
}

Expected Read(std::string_view file) {
  Expected settings;
  const std::string text = AsText(file);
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
  static_cast<void>(LoadQuoteSettings(settings, executable));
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
