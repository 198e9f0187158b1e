// Unicode text meets a code page: which characters it holds and in how many
// bytes, and what its bytes stand for. The answers of the code page, which a
// platform gives one character at a time and slowly, are kept in tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/codepage/code_page.h"

namespace zanfo {

class CodePageMap {
 public:
  // Check ok() before anything else.
  explicit CodePageMap(CodePage& codePage) noexcept;

  // Whether the map could get the memory it remembers its answers in.
  [[nodiscard]] bool ok() const noexcept { return widths_ != nullptr && decoded_ != nullptr; }

  [[nodiscard]] const LeadByteSet& leadBytes() const noexcept { return codePage_.leadBytes(); }

  // `c` in the code page, as far as its bytes read back as the one
  // character in a byte text; length 0 when the code page cannot hold it,
  // or would hold it as a lead byte that pairs with what follows, or as a
  // double-byte character whose trail byte is NUL.
  [[nodiscard]] CodePageChar Encode(char32_t c) noexcept;

  // How many bytes Encode gives for `c`: it runs for every character of a
  // text, so what was asked before comes from a table of two bits a
  // character, small enough to stay in the cache.
  [[nodiscard]] int HeldWidth(char32_t c) noexcept {
    if (c < kPlaneSize) {
      const unsigned known = unsigned{widths_[c / kWidthsPerByte]} >> (c % kWidthsPerByte * 2) & 0x3u;
      if (known != kUnknown) return static_cast<int>(known) - 1;
    }
    return RememberWidth(c);
  }

  // What a character of the code page stands for; none when nothing.
  [[nodiscard]] std::optional<char32_t> Decode(CodePageChar character) noexcept {
    const std::uint32_t entry = decoded_[DecodedIndex(character)];
    if (entry == 0) return Remember(character);
    if ((entry & kNoCharacter) != 0) return std::nullopt;
    return static_cast<char32_t>(entry & kCharacterMask);
  }

  // Whether every ASCII character but NUL is itself in the code page, both
  // ways, in one byte that is no lead byte.
  [[nodiscard]] bool asciiIsPlain() const noexcept { return asciiIsPlain_; }

 private:
  struct FreeDeleter {
    void operator()(void* table) const noexcept;
  };

  static constexpr char32_t kPlaneSize = 0x10000;
  // HeldWidth's answers: 0 until asked, else the width plus 1.
  static constexpr unsigned kUnknown = 0;
  static constexpr char32_t kWidthsPerByte = 4;
  static constexpr std::size_t kByteValues = 256;
  static constexpr std::size_t kDecodedEntries = kByteValues + kPlaneSize;
  // Decode's answers: 0 until asked, else the character, or no character.
  static constexpr std::uint32_t kKnown = 0x8000'0000;
  static constexpr std::uint32_t kNoCharacter = 0x4000'0000;
  static constexpr std::uint32_t kCharacterMask = 0x1F'FFFF;

  // Decode's answers: single bytes first, then the double-byte codes.
  static std::size_t DecodedIndex(CodePageChar character) noexcept {
    return character.length == 1 ? character.code & 0xFFu : kByteValues + character.code;
  }

  // Asks the code page, and keeps the answer for the next time.
  int RememberWidth(char32_t c) noexcept;
  std::optional<char32_t> Remember(CodePageChar character) noexcept;
  bool CheckAsciiIsPlain() noexcept;

  CodePage& codePage_;
  // What HeldWidth said of each character of the Basic Multilingual Plane,
  // and what Decode said of each code.
  std::unique_ptr<std::uint8_t[], FreeDeleter> widths_;
  std::unique_ptr<std::uint32_t[], FreeDeleter> decoded_;
  bool asciiIsPlain_ = false;
};

}  // namespace zanfo
