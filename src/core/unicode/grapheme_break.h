// The boundaries of extended grapheme clusters, found one character at a time.
#pragma once

#include <cstdint>

#include "core/unicode/character_properties.h"

namespace zanfo::unicode {

// Fed the characters of a text in order, tells before each one whether a
// cluster boundary falls there. It keeps what the rules need to know of the
// characters before: the previous one's class, whether an emoji sequence
// that a ZWJ may continue is open, and whether an odd number of regional
// indicators stands right before.
class GraphemeBreaker {
 public:
  // Whether `next` begins a new cluster. The first character of a text
  // always does.
  [[nodiscard]] bool BreaksBefore(CharacterProperties next) noexcept {
    // Most text is one plain character after another: GB999 breaks, and what
    // is known of the text stays as it was.
    if (state_ == kAfterPlainOther && next.grapheme() == GraphemeClass::kOther &&
        !next.extendedPictographic()) {
      return true;
    }
    return BreaksBeforeByRules(next);
  }

 private:
  // The state is one byte: the previous character's class in the low bits,
  // and flags above it. kAfterPlainOther, zero, is the state after a
  // character of class Other that no rule looks back past.
  static constexpr std::uint8_t kClassMask = 0x0F;
  // ExtPict Extend* stands right before (GB11).
  static constexpr std::uint8_t kEmojiOpen = 0x10;
  // ExtPict Extend* ZWJ stands right before (GB11).
  static constexpr std::uint8_t kEmojiJoined = 0x20;
  // An odd number of regional indicators stands right before (GB12, GB13).
  static constexpr std::uint8_t kOddRegionalIndicators = 0x40;
  static constexpr std::uint8_t kAfterPlainOther = static_cast<std::uint8_t>(GraphemeClass::kOther);

  bool BreaksBeforeByRules(CharacterProperties next) noexcept;

  // At the start of the text the rules see a control before it, which GB4
  // breaks after: that is GB1.
  std::uint8_t state_ = static_cast<std::uint8_t>(GraphemeClass::kControl);
};

}  // namespace zanfo::unicode
