/*
 * Turns a file's bytes into pieces through a chain of readers, each pulling from the one below.
 * Next fills the shared piece buffer from NextByte, which folds line ends and decides where the
 * text stops; NextByte pulls from Take, which passes file bytes on or serves UTF-8 made from
 * UTF-16 units; TakeFileByte, at the bottom, counts against the limit. A reader that looks one
 * step too far keeps the surplus in a member for its next call. A returned view points into the
 * buffer, so it holds only until Next is called again.
 */
#include "core/settings/settings_pieces.h"

#include <string_view>
#include <utility>

#include "core/unicode/utf.h"

namespace zanfo {

namespace {

constexpr int kCr = '\r';
constexpr int kLf = '\n';
constexpr int kEndOfFileMark = 0x1A;

// A byte that UTF-8 never holds: it stands for UTF-16 units that are no
// character, so that a quote mark holding them is not valid UTF-8.
constexpr char kNoCharacter = '\xFF';

struct Mark {
  std::string_view bytes;
  ByteOrderMark mark;
};
constexpr Mark kMarks[] = {{"\xEF\xBB\xBF", ByteOrderMark::kUtf8},
                           {"\xFF\xFE", ByteOrderMark::kUtf16Le},
                           {"\xFE\xFF", ByteOrderMark::kUtf16Be}};

bool IsHighSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

SettingsPieces::SettingsPieces(std::FILE* file, std::size_t limit) noexcept : file_(file), limit_(limit) {
  std::array<char, 3> start{};
  // A file of fewer than three bytes sets the end-of-file flag here; the rewind below clears it.
  const std::size_t read = std::fread(start.data(), 1, start.size(), file_);
  for (const Mark& mark : kMarks) {
    if (std::string_view(start.data(), read).starts_with(mark.bytes)) {
      byteOrderMark_ = mark.mark;
      break;
    }
  }
  // The file is regular, so it can be read again from its start.
  std::rewind(file_);
  if (byteOrderMark_ == ByteOrderMark::kNone) return;
  const std::size_t markLength = byteOrderMark_ == ByteOrderMark::kUtf8 ? 3 : 2;
  // The mark goes through TakeFileByte, so it counts towards the limit: with a limit of 10,
  // UTF-8's mark leaves room for 7 bytes.
  for (std::size_t skipped = 0; skipped < markLength; ++skipped) static_cast<void>(TakeFileByte());
}

int SettingsPieces::TakeFileByte() noexcept {
  const int byte = std::getc(file_);
  if (byte == EOF) return EOF;
  // Counted before the test, so a file of exactly `limit_` bytes reads to its end, and the flag is
  // set only once a further byte has been read.
  if (++taken_ > limit_) {
    overLimit_ = true;
    return EOF;
  }
  return byte;
}

std::optional<char16_t> SettingsPieces::TakeUnit() noexcept {
  if (peekedUnit_) return std::exchange(peekedUnit_, std::nullopt);
  const int first = TakeFileByte();
  if (first == EOF) return std::nullopt;
  const int second = TakeFileByte();
  // A last byte alone is half a unit: no character.
  if (second == EOF) return char16_t{0xDC00};
  const bool little = byteOrderMark_ == ByteOrderMark::kUtf16Le;
  return static_cast<char16_t>(little ? second << 8 | first : first << 8 | second);
}

bool SettingsPieces::DecodeUtf16() noexcept {
  const std::optional<char16_t> unit = TakeUnit();
  if (!unit) return false;
  char32_t codePoint = *unit;
  bool character = !IsLowSurrogate(*unit);
  if (IsHighSurrogate(*unit)) {
    const std::optional<char16_t> low = TakeUnit();
    character = low && IsLowSurrogate(*low);
    if (character) {
      // D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = U+1F600.
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10 | (*low - 0xDC00));
    } else {
      // The unit after an unpaired high surrogate may be a character of its own, even a line end,
      // so the next call gets it. At the end of the file `low` is empty and nothing is kept.
      peekedUnit_ = low;
    }
  }
  if (character) {
    utf8Length_ = static_cast<std::size_t>(unicode::Utf8::Encode(codePoint, utf8_.data()) - utf8_.data());
  } else {
    utf8_[0] = kNoCharacter;
    utf8Length_ = 1;
  }
  utf8Next_ = 0;
  return true;
}

int SettingsPieces::Take() noexcept {
  if (byteOrderMark_ != ByteOrderMark::kUtf16Le && byteOrderMark_ != ByteOrderMark::kUtf16Be) return TakeFileByte();
  if (utf8Next_ == utf8Length_ && !DecodeUtf16()) return EOF;
  // Without the cast, kNoCharacter could come out as -1 where char is signed, and pass for EOF.
  return static_cast<unsigned char>(utf8_[utf8Next_++]);
}

int SettingsPieces::NextByte() noexcept {
  if (ended_) return EOF;
  int byte = peeked_ ? *std::exchange(peeked_, std::nullopt) : Take();
  if (byte == kCr) {
    const int next = Take();
    // A second CR is kept too and later looks for its own LF, so CR CR LF reads as two line ends.
    if (next != kLf && next != EOF) peeked_ = next;
    byte = kLf;
  }
  if (byte == kEndOfFileMark || byte == EOF || overLimit_) {
    ended_ = true;
    return EOF;
  }
  return byte;
}

std::optional<std::string_view> SettingsPieces::Next() noexcept {
  std::size_t length = 0;
  // A line of 600 bytes and its LF comes as 511 bytes, then 90. An empty line still gives its LF,
  // so a length of 0 can only mean the end.
  while (length < piece_.size()) {
    const int byte = NextByte();
    if (byte == EOF) break;
    piece_[length++] = static_cast<char>(byte);
    if (byte == kLf) break;
  }
  if (length == 0) return std::nullopt;
  return std::string_view(piece_.data(), length);
}

}  // namespace zanfo
