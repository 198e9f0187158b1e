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
#include <cstdint>
#include <memory>
#include <optional>

#include "run/code_page.h"
#include "sjis/character_classes.h"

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

  [[nodiscard]] ByteForm Encode(char32_t c) noexcept;
  // What a character of the byte text stands for; none when nothing.
  [[nodiscard]] std::optional<char32_t> Decode(CodePageChar character) noexcept;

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
