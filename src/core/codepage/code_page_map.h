// Unicode text meets the byte transforms: which characters the code page
// holds, what its bytes stand for, and the stand-ins for the characters it
// does not hold.
//
// A grapheme cluster that the code page cannot hold goes through the byte
// transforms as a stand-in: one byte for a cluster one column wide, one
// double-byte character for a cluster two columns wide. The transforms never
// change or split either, and the stand-ins are chosen so that no character
// the code page holds, and nothing the kana conversion writes, looks like
// one. The rare character whose own bytes are those of a stand-in is itself
// treated as foreign.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/codepage/code_page.h"
#include "core/codepage/character_classes.h"
#include "core/unicode/character_properties.h"

namespace zanfo {

// How one character of a Unicode text goes into the byte text.
struct ByteForm {
  enum class Kind : std::uint8_t {
    // The code page holds it: `character` is its form.
    kHeld,
    // The code page cannot hold it.
    kForeign,
    // The code page holds it, but its bytes are those of a stand-in: it goes
    // through as a foreign character as wide as `character`.
    kLikeStandIn,
  };

  Kind kind = Kind::kForeign;
  CodePageChar character;
  // What the Unicode Character Database says of the character.
  unicode::CharacterProperties properties;
};

// The character of the code page that begins at `at`, as the lead bytes in
// use (IsLeadByte) tell; a lead byte right before the terminator stands alone.
inline CodePageChar CharacterAt(const char* at) noexcept {
  if (IsLeadByte(*at) && at[1] != '\0') return {MakeDbcsCode(at), 2};
  return {static_cast<std::uint8_t>(*at), 1};
}

class CodePageMap {
 public:
  // Chooses the stand-ins from what the code page leaves unused, for the lead
  // bytes in use (IsLeadByte). Check ok() before anything else.
  explicit CodePageMap(CodePage& codePage) noexcept;

  // Whether the map could get the memory it remembers its answers in.
  [[nodiscard]] bool ok() const noexcept { return encoded_ != nullptr && decoded_ != nullptr; }

  // Both run for every character of a text: what was asked before comes
  // from a table at once.
  [[nodiscard]] ByteForm Encode(char32_t c) noexcept {
    if (c < kPlaneSize) {
      if (const std::uint32_t entry = encoded_[c]; entry != 0) return Unpack(entry);
    }
    return Remember(c);
  }
  // What a character of the byte text stands for; none when nothing.
  [[nodiscard]] std::optional<char32_t> Decode(CodePageChar character) noexcept {
    const std::uint32_t entry = decoded_[DecodedIndex(character)];
    if (entry == 0) return Remember(character);
    if ((entry & kNoCharacter) != 0) return std::nullopt;
    return static_cast<char32_t>(entry & kCharacterMask);
  }

  // The stand-in of a foreign cluster one column wide.
  [[nodiscard]] char narrowStandIn() const noexcept { return narrowStandIn_; }
  // The stand-in of a foreign cluster two columns wide.
  [[nodiscard]] const std::array<char, 2>& wideStandIn() const noexcept { return wideStandIn_; }
  // The lead bytes while the byte text is transformed: the code page's own,
  // and the first byte of the wide stand-in, where that is none of them.
  [[nodiscard]] const LeadByteSet& leadBytes() const noexcept { return leadBytes_; }
  // Whether every ASCII character but CR is itself in the code page, both
  // ways, and neither a lead byte nor a stand-in.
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
  // Encode's answers: the code, its length, the kind and the properties.
  static constexpr unsigned kLengthShift = 16;
  static constexpr unsigned kKindShift = 18;
  static constexpr unsigned kPropertiesShift = 20;
  // Decode's answers: the character, or no character.
  static constexpr std::uint32_t kNoCharacter = 0x4000'0000;
  static constexpr std::uint32_t kCharacterMask = 0x1F'FFFF;

  static ByteForm Unpack(std::uint32_t entry) noexcept {
    return {static_cast<ByteForm::Kind>(entry >> kKindShift & 0x3),
            {static_cast<std::uint16_t>(entry), static_cast<std::uint8_t>(entry >> kLengthShift & 0x3)},
            unicode::CharacterProperties::FromBits(static_cast<std::uint8_t>(entry >> kPropertiesShift))};
  }
  // Decode's answers: single bytes first, then the double-byte codes.
  static std::size_t DecodedIndex(CodePageChar character) noexcept {
    return character.length == 1 ? character.code & 0xFFu : kByteValues + character.code;
  }

  // Asks the code page, and keeps the answer for the next time.
  ByteForm Remember(char32_t c) noexcept;
  std::optional<char32_t> Remember(CodePageChar character) noexcept;
  ByteForm Ask(char32_t c) noexcept;
  void ChooseStandIns() noexcept;
  bool CheckAsciiIsPlain() noexcept;

  CodePage& codePage_;
  // What Encode said of each character of the Basic Multilingual Plane, and
  // what Decode said of each code; 0 where it has not been asked yet.
  Table encoded_;
  Table decoded_;
  char narrowStandIn_ = 0;
  std::array<char, 2> wideStandIn_{};
  LeadByteSet leadBytes_{};
  bool asciiIsPlain_ = false;
};

}  // namespace zanfo
