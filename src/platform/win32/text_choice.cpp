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

}  // namespace

std::optional<Outcome> TextChoice::Choose(std::string_view ansi, std::optional<std::u16string_view> unicode,
                                          std::optional<std::uint32_t> locale) noexcept {
  CodePage& system = platform_.SystemCodePage();
  codePage_ = locale ? &platform_.LocaleCodePage(*locale) : &system;
  if (!map_.emplace(*codePage_).ok()) return Outcome::kOutOfMemory;
  const bool systemCodePage = codePage_ == &system;
  if (!systemCodePage && !systemMap_.emplace(system).ok()) return Outcome::kOutOfMemory;
  unicodeMark_.emplace(quoteMark_, systemCodePage ? *map_ : *systemMap_);
  // A UTF-8 code page's bytes would be split between characters; its text
  // is what the Unicode text holds.
  if (codePage_->isUtf8()) {
    quotesUnicode_ = true;
    return unicode ? std::nullopt : std::optional(Outcome::kClipboardUnavailable);
  }
  const Original original = unicode ? OriginalOf(*map_, ansi, *unicode) : Original::kAnsiText;
  quotesUnicode_ = original == Original::kUnicodeText || !PlaceAnsiMark(systemCodePage);
  if (quotesUnicode_ && original == Original::kAnsiText) return Outcome::kMalformed;
  return std::nullopt;
}

// The file's bytes where the text is in the system's code page, else the
// characters they stand for; false when the text's code page lacks one.
bool TextChoice::PlaceAnsiMark(bool systemCodePage) noexcept {
  if (systemCodePage && quoteMark_.encoding == SettingsEncoding::kShiftJis) {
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
