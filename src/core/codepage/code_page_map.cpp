#include "core/codepage/code_page_map.h"

#include <cstdlib>

namespace zanfo {

namespace {

constexpr unsigned kAsciiEnd = 0x80;

std::uint8_t LeadOf(CodePageChar character) noexcept { return static_cast<std::uint8_t>(character.code >> 8); }
std::uint8_t LowByteOf(CodePageChar character) noexcept { return static_cast<std::uint8_t>(character.code & 0xFF); }

}  // namespace

void CodePageMap::FreeDeleter::operator()(void* table) const noexcept { std::free(table); }

CodePageMap::CodePageMap(CodePage& codePage) noexcept
    : codePage_(codePage),
      widths_(static_cast<std::uint8_t*>(std::calloc(kPlaneSize / kWidthsPerByte, 1))),
      decoded_(static_cast<std::uint32_t*>(std::calloc(kDecodedEntries, sizeof(std::uint32_t)))) {
  if (ok()) asciiIsPlain_ = CheckAsciiIsPlain();
}

// The code page's own answer, as far as its bytes read back as the one
// character in a byte text: a single byte that leads a double-byte
// character would pair with the next one, and a double-byte character needs
// a lead byte and a trail byte that is no NUL.
CodePageChar CodePageMap::Encode(char32_t c) noexcept {
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  const CodePageChar character = surrogate ? CodePageChar{} : codePage_.FromUnicode(c);
  const LeadByteSet& leadBytes = codePage_.leadBytes();
  const bool readsBack = character.length == 1   ? !leadBytes[LowByteOf(character)]
                         : character.length == 2 ? leadBytes[LeadOf(character)] && LowByteOf(character) != 0
                                                 : false;
  return readsBack ? character : CodePageChar{};
}

int CodePageMap::RememberWidth(char32_t c) noexcept {
  const int width = Encode(c).length;
  if (c < kPlaneSize) {
    widths_[c / kWidthsPerByte] |= static_cast<std::uint8_t>((width + 1) << (c % kWidthsPerByte * 2));
  }
  return width;
}

std::optional<char32_t> CodePageMap::Remember(CodePageChar character) noexcept {
  const std::optional<char32_t> c = codePage_.ToUnicode(character);
  decoded_[DecodedIndex(character)] = kKnown | (c ? static_cast<std::uint32_t>(*c) & kCharacterMask : kNoCharacter);
  return c;
}

bool CodePageMap::CheckAsciiIsPlain() noexcept {
  for (unsigned byte = 1; byte < kAsciiEnd; ++byte) {
    const CodePageChar itself{static_cast<std::uint16_t>(byte), 1};
    if (Encode(byte) != itself || Decode(itself) != char32_t{byte}) return false;
  }
  return true;
}

}  // namespace zanfo
