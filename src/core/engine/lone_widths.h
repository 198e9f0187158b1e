// What a line read at once and wrapped without filling needs of a character
// of the Basic Multilingual Plane: whether it is a grapheme cluster of its
// own, and how many columns it takes. Each answer is asked of the Unicode
// tables and the code page once, and kept in two bits, so that a text's
// every character is one look-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zanfo {

class LoneWidths {
 public:
  // The columns of `c`, 1 or 2; 0 when it is no cluster of its own (or
  // wider), and the line goes cluster by cluster. `ask` gives what is not
  // known yet, in the same terms.
  template <typename Ask>
  [[nodiscard]] int Of(char32_t c, Ask&& ask) noexcept {
    if (c >= kPlaneSize) return ask(c);
    const std::size_t byte = c / kPerByte;
    const unsigned shift = c % kPerByte * 2;
    unsigned known = unsigned{bits_[byte]} >> shift & 0x3u;
    if (known == kUnknown) {
      const int asked = ask(c);
      known = asked == 1 || asked == 2 ? static_cast<unsigned>(asked) + 1 : kNotAlone;
      bits_[byte] = static_cast<std::uint8_t>(bits_[byte] | known << shift);
    }
    return known == kNotAlone ? 0 : static_cast<int>(known) - 1;
  }

 private:
  static constexpr char32_t kPlaneSize = 0x10000;
  static constexpr char32_t kPerByte = 4;
  // Not asked yet; no cluster of its own; else the width plus 1.
  static constexpr unsigned kUnknown = 0;
  static constexpr unsigned kNotAlone = 1;

  std::array<std::uint8_t, kPlaneSize / kPerByte> bits_{};
};

}  // namespace zanfo
