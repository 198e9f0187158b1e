/*
 * Converts single characters between a code page and Unicode through two iconv converters, one for
 * each direction. Both directions go through ConvertExactly, which accepts a conversion only when
 * it is complete and reversible; anything else comes out as an empty result.
 */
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
  // `outLength` comes in as the room in `out` and leaves as the bytes written. The converter is
  // reused, so the call with null buffers first clears any state left by an earlier character.
  std::size_t outLeft = outLength;
  ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
  // An error is the largest size_t, so the one test for nonzero catches it along with inexact
  // conversions.
  const std::size_t irreversible = ::iconv(converter, &input, &inLeft, &output, &outLeft);
  if (irreversible != 0 || inLeft != 0) return false;
  outLength -= outLeft;
  return true;
}

}  // namespace

const std::string& CodePointEncoding() {
  // The byte order is named because plain "UTF-32" may put a byte order mark before the character.
  static const std::string name = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
  return name;
}

IconvCodePage::IconvCodePage(std::uint32_t number, const std::string& name) noexcept
    : CodePage(number, LeadBytesOf(number, nullptr)),
      toCodePage_(CodePointEncoding(), name), fromCodePage_(name, CodePointEncoding()) {}

CodePageChar IconvCodePage::FromUnicode(char32_t c) noexcept {
  std::array<char, 4> bytes{};
  std::size_t length = bytes.size();
  if (!ConvertExactly(toCodePage_.get(), reinterpret_cast<const char*>(&c), sizeof c, bytes.data(), length)) return {};
  return HoldingExactly(c, {bytes.data(), length});
}

std::optional<char32_t> IconvCodePage::ToUnicode(CodePageChar character) noexcept {
  std::array<char, 2> storage{};
  const std::string_view bytes = character.Bytes(storage);
  char32_t c = 0;
  std::size_t length = sizeof c;
  // Two code points would need eight bytes and fail for lack of room; the length check refuses
  // fewer than four.
  if (character.length == 0 ||
      !ConvertExactly(fromCodePage_.get(), bytes.data(), bytes.size(), reinterpret_cast<char*>(&c), length) ||
      length != sizeof c) {
    return std::nullopt;
  }
  return c;
}

}  // namespace zanfo::posix
