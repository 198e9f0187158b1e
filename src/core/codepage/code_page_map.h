// Unicode text meets a code page: which characters it holds and in how many
// bytes, what its bytes stand for, and what the Unicode Character Database
// says of each character. The answers of the code page, which a platform
// gives one character at a time and slowly, are kept in tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/codepage/code_page.h"
#include "core/unicode/character_properties.h"

namespace zanfo {

// What a run needs to know of one character of a Unicode text.
struct HeldForm {
  // The character in the code page; length 0 when the code page cannot hold
  // it, or would hold it as a lead byte that pairs with what follows, or as
  // a NUL pair.
  CodePageChar character;
  unicode::CharacterProperties properties;

  [[nodiscard]] bool held() const noexcept { return character.length != 0; }
};

class CodePageMap {
 public:
  // Check ok() before anything else.
  explicit CodePageMap(CodePage& codePage) noexcept;

  // Whether the map could get the memory it remembers its answers in.
  [[nodiscard]] bool ok() const noexcept { return encoded_ != nullptr && decoded_ != nullptr; }

  [[nodiscard]] const CodePage& codePage() const noexcept { return codePage_; }
  [[nodiscard]] const LeadByteSet& leadBytes() const noexcept { return codePage_.leadBytes(); }

  // Both run for every character of a text: what was asked before comes
  // from a table at once.
  [[nodiscard]] HeldForm Encode(char32_t c) noexcept {
    if (c < kPlaneSize) {
      if (const std::uint32_t entry = encoded_[c]; entry != 0) return Unpack(entry);
    }
    return Remember(c);
  }
  // What a character of the code page stands for; none when nothing.
  [[nodiscard]] std::optional<char32_t> Decode(CodePageChar character) noexcept {
    const std::uint32_t entry = decoded_[DecodedIndex(character)];
    if (entry == 0) return Remember(character);
    if ((entry & kNoCharacter) != 0) return std::nullopt;
    return static_cast<char32_t>(entry & kCharacterMask);
  }

  // Whether every ASCII character but NUL is itself in the code page, both ways, in
  // one byte that is no lead byte.
  [[nodiscard]] bool asciiIsPlain() const noexcept { return asciiIsPlain_; }

 private:
  struct FreeDeleter {
    void operator()(std::uint32_t* table) const noexcept;
  };
  using Table = std::unique_ptr<std::uint32_t[], FreeDeleter>;

  static constexpr char32_t kPlaneSize = 0x10000;
  static constexpr std::size_t kByteValues = 256;
  static constexpr std::size_t kDecodedEntries = kByteValues + kPlaneSize;
  // An answer kept in a table: 0 until the code page has been asked.
  static constexpr std::uint32_t kKnown = 0x8000'0000;
  // Encode's answers: the code, its length and the properties.
  static constexpr unsigned kLengthShift = 16;
  static constexpr unsigned kPropertiesShift = 20;
  // Decode's answers: the character, or no character.
  static constexpr std::uint32_t kNoCharacter = 0x4000'0000;
  static constexpr std::uint32_t kCharacterMask = 0x1F'FFFF;

  static HeldForm Unpack(std::uint32_t entry) noexcept {
    return {{static_cast<std::uint16_t>(entry), static_cast<std::uint8_t>(entry >> kLengthShift & 0x3)},
            unicode::CharacterProperties::FromBits(static_cast<std::uint8_t>(entry >> kPropertiesShift))};
  }
  // Decode's answers: single bytes first, then the double-byte codes.
  static std::size_t DecodedIndex(CodePageChar character) noexcept {
    return character.length == 1 ? character.code & 0xFFu : kByteValues + character.code;
  }

  // Asks the code page, and keeps the answer for the next time.
  HeldForm Remember(char32_t c) noexcept;
  std::optional<char32_t> Remember(CodePageChar character) noexcept;
  HeldForm Ask(char32_t c) noexcept;
  bool CheckAsciiIsPlain() noexcept;

  CodePage& codePage_;
  // What Encode said of each character of the Basic Multilingual Plane, and
  // what Decode said of each code; 0 where it has not been asked yet.
  Table encoded_;
  Table decoded_;
  bool asciiIsPlain_ = false;
};

}  // namespace zanfo
