// The system's code page as the platform converts it, one character at a time.
#pragma once

#include <cstdint>
#include <optional>

namespace zanfo {

// One character of a code page: a single byte, or a lead byte and its trail
// byte; `length` 0 stands for no character.
struct CodePageChar {
  // A single byte in the low half; for two bytes the lead byte is high.
  std::uint16_t code = 0;
  std::uint8_t length = 0;

  bool operator==(const CodePageChar&) const = default;
};

class CodePage {
 public:
  virtual ~CodePage() = default;

  // `c` in the code page, when it converts there and back to `c` unchanged;
  // a character of length 0 otherwise, also for a look-alike the code page
  // would put in its place.
  [[nodiscard]] virtual CodePageChar FromUnicode(char32_t c) noexcept = 0;
  // The character that `character` stands for; none when it stands for none.
  [[nodiscard]] virtual std::optional<char32_t> ToUnicode(CodePageChar character) noexcept = 0;

 protected:
  CodePage() = default;
  CodePage(const CodePage&) = default;
  CodePage& operator=(const CodePage&) = default;
};

}  // namespace zanfo
