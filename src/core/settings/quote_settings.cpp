#include "core/settings/quote_settings.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "core/settings/settings_pieces.h"
#include "core/text/valid_utf8.h"

namespace zanfo {

namespace {

struct Keys {
  // The full-width digit one that １行桁数 begins with.
  std::string_view fullwidthOne;
  std::string_view quoteMark;
  std::string_view lineWidth;
  std::string_view kanaFlag;
  std::string_view lineBreakFlag;
  std::string_view quoteContinuationFlag;
  std::string_view paragraphReflowFlag;
  std::string_view hangingPunctuationFlag;
};

// １, then the keys 引用符, １行桁数, 半角カナ変換フラグ, 禁則処理フラグ, 引用継続フラグ,
// 段落整形フラグ, ぶら下げフラグ, as Shift-JIS bytes and in UTF-8.
constexpr Keys kShiftJisKeys = {
    "\x82\x50",
    "\x88\xF8\x97\x70\x95\x84",
    "\x82\x50\x8D\x73\x8C\x85\x90\x94",
    "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F",
    "\x8B\xD6\x91\xA5\x8F\x88\x97\x9D\x83\x74\x83\x89\x83\x4F",
    "\x88\xF8\x97\x70\x8C\x70\x91\xB1\x83\x74\x83\x89\x83\x4F",
    "\x92\x69\x97\x8E\x90\xAE\x8C\x60\x83\x74\x83\x89\x83\x4F",
    "\x82\xD4\x82\xE7\x89\xBA\x82\xB0\x83\x74\x83\x89\x83\x4F",
};
constexpr Keys kUtf8Keys = {
    "\xEF\xBC\x91",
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

const Keys& KeysIn(SettingsEncoding encoding) noexcept {
  return encoding == SettingsEncoding::kUtf8 ? kUtf8Keys : kShiftJisKeys;
}

// The text of a piece: a NUL ends it.
std::string_view TextOf(std::string_view piece) noexcept {
  return piece.substr(0, std::min(piece.find('\0'), piece.size()));
}

// The bytes between the double quotes that follow the first "=", or nothing
// when the piece lacks any of the three.
std::optional<std::string_view> FindValue(std::string_view piece) noexcept {
  piece = TextOf(piece);
  const std::size_t equals = piece.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::size_t open = piece.find('"', equals + 1);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = piece.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string_view(piece.data() + open + 1, close - open - 1);
}

// Why a key line has no value.
SettingsNote::Kind WhyNoValue(std::string_view piece) noexcept {
  const std::string_view text = TextOf(piece);
  const std::size_t equals = text.find('=');
  const bool opened = equals != std::string_view::npos && text.find('"', equals + 1) != std::string_view::npos;
  return opened ? SettingsNote::Kind::kUnclosedValue : SettingsNote::Kind::kNoValue;
}

// What a character of a number reads as: full-width digits, signs and
// spaces, as an input method in full-width mode types them, count as their
// ASCII forms.
struct NumberCharacter {
  char ascii;
  std::size_t length;
};

struct FullwidthForm {
  std::string_view bytes;
  char ascii;
};

// ０ to ９ follow one another in both encodings; ＋, －, − and the full-width
// space do not.
constexpr std::string_view kShiftJisZero = "\x82\x4F";
constexpr std::string_view kUtf8Zero = "\xEF\xBC\x90";
constexpr FullwidthForm kShiftJisSigns[] = {{"\x81\x7B", '+'}, {"\x81\x7C", '-'}, {"\x81\x40", ' '}};
constexpr FullwidthForm kUtf8Signs[] = {
    {"\xEF\xBC\x8B", '+'}, {"\xEF\xBC\x8D", '-'}, {"\xE2\x88\x92", '-'}, {"\xE3\x80\x80", ' '}};

// The character at the start of `value`, which is not empty.
NumberCharacter NumberCharacterAt(std::string_view value, SettingsEncoding encoding) noexcept {
  const bool utf8 = encoding == SettingsEncoding::kUtf8;
  const std::string_view zero = utf8 ? kUtf8Zero : kShiftJisZero;
  const std::size_t last = zero.size() - 1;
  if (value.size() >= zero.size() && value.starts_with(zero.substr(0, last))) {
    const int digit = static_cast<unsigned char>(value[last]) - static_cast<unsigned char>(zero[last]);
    if (digit >= 0 && digit <= 9) return {static_cast<char>('0' + digit), zero.size()};
  }
  const std::span<const FullwidthForm> signs =
      utf8 ? std::span<const FullwidthForm>(kUtf8Signs) : std::span<const FullwidthForm>(kShiftJisSigns);
  for (const FullwidthForm& sign : signs) {
    if (value.starts_with(sign.bytes)) return {sign.ascii, sign.bytes.size()};
  }
  return {value.front(), 1};
}

bool IsBlank(char byte) noexcept { return (byte >= '\t' && byte <= '\r') || byte == ' '; }
bool IsDigit(char byte) noexcept { return byte >= '0' && byte <= '9'; }

// Leading blanks, an optional sign and the digits that follow, in 32-bit
// arithmetic that wraps around on too many digits. No digits give 0.
std::int32_t ReadNumber(std::string_view value, SettingsEncoding encoding) noexcept {
  const auto next = [&]() noexcept { return value.empty() ? '\0' : NumberCharacterAt(value, encoding).ascii; };
  const auto take = [&]() noexcept { value.remove_prefix(NumberCharacterAt(value, encoding).length); };
  while (!value.empty() && IsBlank(next())) take();
  const bool negative = next() == '-';
  if (next() == '-' || next() == '+') take();
  std::uint32_t number = 0;
  for (; IsDigit(next()); take()) number = number * 10 + static_cast<std::uint32_t>(next() - '0');
  return static_cast<std::int32_t>(negative ? 0u - number : number);
}

// A flag is a byte: only the low 8 bits of the number count.
std::uint8_t ReadFlag(std::string_view value, SettingsEncoding encoding) noexcept {
  return static_cast<std::uint8_t>(ReadNumber(value, encoding));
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

// A key, and the encoding it is written in.
struct KeyFound {
  Key key;
  SettingsEncoding encoding;
};

std::optional<KeyFound> FindKey(std::string_view piece) noexcept {
  for (const SettingsEncoding encoding : {SettingsEncoding::kShiftJis, SettingsEncoding::kUtf8}) {
    if (const std::optional<Key> key = KeyAtStart(piece, KeysIn(encoding))) return KeyFound{*key, encoding};
  }
  return std::nullopt;
}

// A piece that begins with no key but looks meant to: １行桁数 with a
// half-width 1, or a key behind a byte-order mark.
std::optional<SettingsNote> NearMiss(std::string_view piece, std::size_t line) noexcept {
  if (piece.starts_with(kUtf8ByteOrderMark)) {
    if (const std::optional<KeyFound> found = FindKey(piece.substr(kUtf8ByteOrderMark.size()))) {
      return SettingsNote{SettingsNote::Kind::kByteOrderMarkBeforeKey, line, found->encoding};
    }
  }
  if (!piece.starts_with('1')) return std::nullopt;
  for (const SettingsEncoding encoding : {SettingsEncoding::kShiftJis, SettingsEncoding::kUtf8}) {
    const Keys& keys = KeysIn(encoding);
    if (piece.substr(1).starts_with(keys.lineWidth.substr(keys.fullwidthOne.size()))) {
      return SettingsNote{SettingsNote::Kind::kHalfwidthOne, line, encoding};
    }
  }
  return std::nullopt;
}

void ApplyValue(QuoteSettings& settings, Key key, std::string_view value, SettingsEncoding encoding) noexcept {
  switch (key) {
    case Key::kQuoteMark:
      std::copy(value.begin(), value.end(), settings.quoteMark.data());
      settings.quoteMark[value.size()] = '\0';
      break;
    case Key::kLineWidth: settings.lineWidth = ReadNumber(value, encoding); break;
    case Key::kKanaFlag: settings.kanaFlag = ReadFlag(value, encoding); break;
    case Key::kLineBreakFlag: settings.lineBreakFlag = ReadFlag(value, encoding); break;
    case Key::kQuoteContinuationFlag: settings.quoteContinuationFlag = ReadFlag(value, encoding); break;
    case Key::kParagraphReflowFlag: settings.paragraphReflowFlag = ReadFlag(value, encoding); break;
    case Key::kHangingPunctuationFlag: settings.hangingPunctuationFlag = ReadFlag(value, encoding); break;
  }
}

// A piece that fills its room without a line end: its line goes on.
bool IsCut(std::string_view piece) noexcept { return piece.size() == kMaxPieceLength && !piece.ends_with('\n'); }

// Applies the key lines of a file one piece at a time, and tells `notes` of
// the lines that set nothing.
class KeyLines {
 public:
  KeyLines(QuoteSettings& settings, SettingsFileReading& reading, SettingsNotes* notes) noexcept
      : settings_(settings), reading_(reading), notes_(notes) {}

  void Read(std::string_view piece, std::size_t line) noexcept {
    if (const std::optional<KeyFound> found = FindKey(piece)) {
      Apply(piece, *found, line);
    } else if (const std::optional<SettingsNote> nearMiss = NearMiss(piece, line)) {
      Note(*nearMiss);
    }
  }

 private:
  void Apply(std::string_view piece, KeyFound found, std::size_t line) noexcept {
    const std::optional<std::string_view> value = FindValue(piece);
    if (!value) {
      const bool cut = found.key == Key::kQuoteMark && IsCut(piece);
      Note({cut ? SettingsNote::Kind::kQuoteMarkTooLong : WhyNoValue(piece), line, found.encoding});
      return;
    }
    if (found.key == Key::kQuoteMark) {
      if (found.encoding == SettingsEncoding::kUtf8 && !IsValidUtf8(*value)) {
        Note({SettingsNote::Kind::kQuoteMarkNotUtf8, line, found.encoding});
        return;
      }
      reading_.quoteMarkEncoding = found.encoding;
      reading_.quoteMarkLine = line;
    }
    ApplyValue(settings_, found.key, *value, found.encoding);
  }

  void Note(const SettingsNote& note) noexcept {
    if (notes_ != nullptr) notes_->Note(note);
  }

  QuoteSettings& settings_;
  SettingsFileReading& reading_;
  SettingsNotes* notes_;
};

}  // namespace

std::size_t MaxQuoteMarkLength(SettingsEncoding encoding) noexcept {
  return kMaxPieceLength - KeysIn(encoding).quoteMark.size() - std::string_view("=\"\"").size();
}

SettingsFileReading ReadSettingsFile(QuoteSettings& settings, std::FILE* file, SettingsNotes* notes,
                                     std::size_t limit) noexcept {
  settings = QuoteSettings{};
  SettingsFileReading reading;
  QuoteSettings read;
  SettingsPieces pieces(file, limit);
  reading.byteOrderMark = pieces.byteOrderMark();
  KeyLines keyLines(read, reading, notes);
  std::size_t line = 1;
  while (const std::optional<std::string_view> piece = pieces.Next()) {
    keyLines.Read(*piece, line);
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
