#include "platform/posix/iconv_code_page.h"

#include <array>
#include <bit>
#include <cstring>

namespace zanfo::posix {

namespace {

// Converts all of `in` and nothing more; false when iconv stops early,
// reports a conversion it cannot undo, or would need more room than `out`.
bool ConvertExactly(iconv_t converter, const char* in, std::size_t inLength, char* out,
                    std::size_t& outLength) noexcept {
  char* input = const_cast<char*>(in);  // iconv's signature; the input is only read
  std::size_t inLeft = inLength;
  char* output = out;
  std::size_t outLeft = outLength;
  ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
  const std::size_t irreversible = ::iconv(converter, &input, &inLeft, &output, &outLeft);
  if (irreversible != 0 || inLeft != 0) return false;
  outLength -= outLeft;
  return true;
}

}  // namespace

const std::string& CodePointEncoding() {
  static const std::string name = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
  return name;
}

IconvCodePage::IconvCodePage(const std::string& name) noexcept
    : toCodePage_(CodePointEncoding(), name), fromCodePage_(name, CodePointEncoding()) {}

CodePageChar IconvCodePage::FromUnicode(char32_t c) noexcept {
  std::array<char, 4> bytes{};
  std::size_t length = bytes.size();
  if (!ConvertExactly(toCodePage_.get(), reinterpret_cast<const char*>(&c), sizeof c, bytes.data(), length) ||
      length == 0 || length > 2) {
    return {};
  }
  const auto byte = [&bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  const CodePageChar character{
      static_cast<std::uint16_t>(length == 1 ? byte(0) : byte(0) << 8 | byte(1)),
      static_cast<std::uint8_t>(length)};
  // A look-alike is no way to hold `c`: the code page must give it back.
  return ToUnicode(character) == c ? character : CodePageChar{};
}

std::optional<char32_t> IconvCodePage::ToUnicode(CodePageChar character) noexcept {
  const std::array<char, 2> bytes{static_cast<char>(character.code >> 8), static_cast<char>(character.code & 0xFF)};
  const char* in = character.length == 1 ? bytes.data() + 1 : bytes.data();
  char32_t c = 0;
  std::size_t length = sizeof c;
  if (character.length == 0 || !ConvertExactly(fromCodePage_.get(), in, character.length,
                                                reinterpret_cast<char*>(&c), length) ||
      length != sizeof c) {
    return std::nullopt;
  }
  return c;
}

}  // namespace zanfo::posix
