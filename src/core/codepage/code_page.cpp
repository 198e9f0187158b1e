/*
 * Converts between a code page character and its bytes, and accepts a platform conversion only
 * when it reads back unchanged.
 */
#include "core/codepage/code_page.h"

namespace zanfo {

CodePageChar CodePageChar::Of(std::string_view bytes) noexcept {
  const auto byte = [bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  switch (bytes.size()) {
    case 1: return {byte(0), 1};
    case 2: return {static_cast<std::uint16_t>(byte(0) << 8 | byte(1)), 2};
    default: return {};
  }
}

std::string_view CodePageChar::Bytes(std::array<char, 2>& storage) const noexcept {
  storage = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  // A single byte sits in the low half, hence the second element: code 0x41 is stored as 0x00
  // 0x41. The view points into storage, which must outlive it.
  return length == 1 ? std::string_view(storage.data() + 1, 1) : std::string_view(storage.data(), length);
}

CodePageChar CodePage::HoldingExactly(char32_t c, std::string_view bytes) noexcept {
  const CodePageChar character = CodePageChar::Of(bytes);
  return character.length != 0 && ToUnicode(character) == c ? character : CodePageChar{};
}

}  // namespace zanfo
