/*
 * Converts a quote mark once, at construction, into the units a run writes. A mark already in the
 * code page is copied as it is; otherwise each character is decoded and encoded again into the
 * fixed array. Only the way into the code page can fail, and then the text is left empty.
 */
#include "core/engine/quote_mark_text.h"

#include <cstring>
#include <type_traits>

namespace zanfo {

namespace {

// Calls `use` with each character of `text`, UTF-8 where `utf8`, else in the
// code page of `map`; what reads as no character is U+FFFD.
template <typename Use>
void ForEachCharacter(std::string_view text, bool utf8, CodePageMap& map, Use use) noexcept {
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at != end;) {
    if (utf8) {
      const unicode::Decoded decoded = unicode::Utf8::Decode(at, end);
      use(decoded.units != 0 ? decoded.codePoint : unicode::kReplacementCharacter);
      // A sequence that does not decode still advances by one byte, so the loop ends and each such
      // byte gives its own U+FFFD.
      at += decoded.units != 0 ? decoded.units : 1;
    } else {
      const CodePageChar character = CharacterAt(map.leadBytes(), at, end);
      use(map.Decode(character).value_or(unicode::kReplacementCharacter));
      at += character.length;
    }
  }
}

}  // namespace

template <typename Form>
QuoteMarkText<Form>::QuoteMarkText(const QuoteMark& mark, CodePageMap& map) noexcept {
  const bool utf8 = mark.encoding == SettingsEncoding::kUtf8;
  Unit* out = units_.data();
  if constexpr (std::is_same_v<Form, CodePageBytes>) {
    if (!utf8) {
      std::memcpy(units_.data(), mark.bytes.data(), mark.length);
      length_ = mark.length;
      return;
    }
    ForEachCharacter(mark.view(), true, map, [&](char32_t c) {
      const CodePageChar character = map.Encode(c);
      if (character.length == 0) {
        // Only the first character that cannot be encoded is kept; the walk goes on, but its
        // output is dropped below.
        if (!missing_) missing_ = c;
        return;
      }
      // The lead byte is the high half of the code: 0x8140 is written as 0x81, then 0x40.
      if (character.length == 2) *out++ = static_cast<char>(character.code >> 8);
      *out++ = static_cast<char>(character.code & 0xFF);
    });
    if (missing_) out = units_.data();
  } else {
    ForEachCharacter(mark.view(), utf8, map, [&](char32_t c) { out = Form::Encode(c, out); });
  }
  length_ = static_cast<std::size_t>(out - units_.data());
}

// The constructor is defined only here and the header declares these instantiations extern, so a
// new form needs a line in both.
template class QuoteMarkText<CodePageBytes>;
template class QuoteMarkText<unicode::Utf8>;
template class QuoteMarkText<unicode::Utf16>;

}  // namespace zanfo
