#include "platform/win32/text_choice.h"

#include <algorithm>

namespace zanfo {

namespace {

using unicode::Utf16;

// Which text was made from the other, as far as their characters tell.
enum class Original : std::uint8_t {
  // The ANSI text holds bytes that stand for no character: no Unicode text
  // was its source.
  kAnsiText,
  // The Unicode text holds characters that the ANSI text lost, or another
  // text altogether.
  kUnicodeText,
  // The two read the same: either may have been made from the other.
  kEither,
};

Original OriginalOf(CodePageMap& map, std::string_view ansi, std::u16string_view unicode) noexcept {
  const char16_t* next = unicode.data();
  const char16_t* const end = next + unicode.size();
  const char* const ansiEnd = ansi.data() + ansi.size();
  for (const char* at = ansi.data(); at != ansiEnd;) {
    const CodePageChar character = CharacterAt(map.leadBytes(), at, ansiEnd);
    const std::optional<char32_t> read = map.Decode(character);
    if (!read) return Original::kAnsiText;
    if (next == end) return Original::kUnicodeText;
    const unicode::Decoded decoded = Utf16::Decode(next, end);
    if (decoded.codePoint != *read) return Original::kUnicodeText;
    next += decoded.units;
    at += character.length;
  }
  return next != end ? Original::kUnicodeText : Original::kEither;
}

// Whether `unicode` is what the system makes of `ansi`, a text that is not
// UTF-8, on a UTF-8 code page: its characters, with U+FFFD for each byte or
// run of bytes that reads as none.
bool IsLossyCopy(std::u16string_view unicode, std::string_view ansi) noexcept {
  using unicode::Utf8;
  const char* at = ansi.data();
  const char* const ansiEnd = at + ansi.size();
  const char16_t* next = unicode.data();
  const char16_t* const end = next + unicode.size();
  bool lost = false;
  while (at != ansiEnd) {
    const unicode::Decoded read = Utf8::Decode(at, ansiEnd);
    if (read.units == 0) {
      if (next == end || *next != unicode::kReplacementCharacter) return false;
      while (next != end && *next == unicode::kReplacementCharacter) ++next;
      while (at != ansiEnd && Utf8::Decode(at, ansiEnd).units == 0) ++at;
      lost = true;
      continue;
    }
    if (next == end) return false;
    const unicode::Decoded decoded = Utf16::Decode(next, end);
    if (decoded.units == 0 || decoded.codePoint != read.codePoint) return false;
    next += decoded.units;
    at += read.units;
  }
  return lost && next == end;
}

}  // namespace

std::optional<Outcome> TextChoice::Choose(std::string_view ansi, std::optional<std::u16string_view> unicode,
                                          std::optional<std::uint32_t> locale) noexcept {
  codePage_ = locale ? &platform_.LocaleCodePage(*locale) : &platform_.SystemCodePage();
  if (!map_.emplace(*codePage_).ok()) return Outcome::kOutOfMemory;
  const bool markCodePage = codePage_ == &markCodePage_;
  if (!markCodePage && !markMap_.emplace(markCodePage_).ok()) return Outcome::kOutOfMemory;
  unicodeMark_.emplace(quoteMark_, markCodePage ? *map_ : *markMap_);
  // A UTF-8 code page's bytes would be split between characters; its text
  // is what the Unicode text holds. But where the ANSI text is no UTF-8 and
  // the Unicode text only the system's copy of it, the original bytes are in
  // the ANSI text alone, and quoting the copy would lose them.
  if (codePage_->isUtf8()) {
    quotesUnicode_ = true;
    if (!unicode) return Outcome::kClipboardUnavailable;
    return IsLossyCopy(*unicode, ansi) ? std::optional(Outcome::kMalformed) : std::nullopt;
  }
  const Original original = unicode ? OriginalOf(*map_, ansi, *unicode) : Original::kAnsiText;
  quotesUnicode_ = original == Original::kUnicodeText || !PlaceAnsiMark(markCodePage);
  if (quotesUnicode_ && original == Original::kAnsiText) return Outcome::kMalformed;
  return std::nullopt;
}

// The file's bytes where the text is in their code page, else the
// characters they stand for; false when the text's code page lacks one.
bool TextChoice::PlaceAnsiMark(bool markCodePage) noexcept {
  if (markCodePage && quoteMark_.encoding == SettingsEncoding::kShiftJis) {
    ansiMark_ = quoteMark_.view();
    return true;
  }
  const std::u16string_view mark = unicodeMark_->view();
  char* out = convertedMark_.data();
  for (const char16_t* at = mark.data(); at != mark.data() + mark.size();) {
    const unicode::Decoded decoded = Utf16::Decode(at, mark.data() + mark.size());
    const CodePageChar character = map_->Encode(decoded.codePoint);
    if (character.length == 0) return false;
    std::array<char, 2> storage{};
    const std::string_view bytes = character.Bytes(storage);
    out = std::copy(bytes.begin(), bytes.end(), out);
    at += decoded.units;
  }
  ansiMark_ = {convertedMark_.data(), static_cast<std::size_t>(out - convertedMark_.data())};
  return true;
}

}  // namespace zanfo
