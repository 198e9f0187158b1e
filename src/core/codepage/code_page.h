// A code page as a run sees it: its number, which bytes lead a double-byte
// character, and its characters as the platform converts them one at a time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/codepage/character_classes.h"

namespace zanfo {

// One character of a code page: a single byte, or a lead byte and its trail
// byte; `length` 0 stands for no character.
struct CodePageChar {
  // A single byte in the low half; for two bytes the lead byte is high.
  std::uint16_t code = 0;
  std::uint8_t length = 0;

  bool operator==(const CodePageChar&) const = default;

  // The character of the code page in `bytes`; no character unless they
  // are 1 or 2.
  static CodePageChar Of(std::string_view bytes) noexcept;
  // The character's bytes, lead byte first, kept in `storage`.
  [[nodiscard]] std::string_view Bytes(std::array<char, 2>& storage) const noexcept;
};

// The code page whose half-width katakana the kana conversion knows.
inline constexpr std::uint32_t kShiftJisCodePage = 932;
// UTF-8 as a system's ANSI code page: its characters take up to four bytes,
// so its text is Unicode text, with none of the code page's own.
inline constexpr std::uint32_t kUtf8CodePage = 65001;

class CodePage {
 public:
  virtual ~CodePage() = default;

  [[nodiscard]] std::uint32_t number() const noexcept { return number_; }
  [[nodiscard]] const LeadByteSet& leadBytes() const noexcept { return leadBytes_; }
  // Whether the bytes 0xA1 to 0xDF are half-width katakana here; on other
  // code pages they are letters, or lead bytes, and stay as they are.
  [[nodiscard]] bool holdsHalfwidthKana() const noexcept { return number_ == kShiftJisCodePage; }
  [[nodiscard]] bool isUtf8() const noexcept { return number_ == kUtf8CodePage; }

  // `c` in the code page, when it converts there and back to `c` unchanged;
  // a character of length 0 otherwise, also for a look-alike the code page
  // would put in its place.
  [[nodiscard]] virtual CodePageChar FromUnicode(char32_t c) noexcept = 0;
  // The character that `character` stands for; none when it stands for none.
  [[nodiscard]] virtual std::optional<char32_t> ToUnicode(CodePageChar character) noexcept = 0;

 protected:
  CodePage(std::uint32_t number, const LeadByteSet& leadBytes) noexcept : number_(number), leadBytes_(leadBytes) {}

  // The character in `bytes` that the platform made of `c`, when it reads
  // back as `c`; no character for a look-alike, which is no way to hold `c`.
  [[nodiscard]] CodePageChar HoldingExactly(char32_t c, std::string_view bytes) noexcept;
  CodePage(const CodePage&) = default;
  CodePage& operator=(const CodePage&) = default;

 private:
  std::uint32_t number_;
  LeadByteSet leadBytes_;
};

// The character of a code page with `leadBytes` that begins at `at`, before
// `end`: a lead byte pairs with the byte after it, unless that is NUL or
// there is none.
inline CodePageChar CharacterAt(const LeadByteSet& leadBytes, const char* at, const char* end) noexcept {
  const auto byte = static_cast<std::uint8_t>(*at);
  if (leadBytes[byte] && end - at >= 2 && at[1] != '\0') return {MakeDbcsCode(at), 2};
  return {byte, 1};
}

}  // namespace zanfo
