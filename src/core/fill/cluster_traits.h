// What filling lines tells apart in a grapheme cluster, decided once when the
// cluster comes: blanks, quote-mark characters, characters that join their
// neighbours without a space, and the punctuation that may hang.
#pragma once

#include <cstdint>

#include "core/engine/cluster_text.h"

namespace zanfo::fill {

enum Trait : std::uint8_t {
  // U+0020 alone: where the fill breaks a line, these are not written.
  kSpace = 1 << 0,
  kTab = 1 << 1,
  // U+3000 alone.
  kWideSpace = 1 << 2,
  // '>', '＞' or '|' alone: each may begin a quote mark.
  kMarkCharacter = 1 << 3,
  // Its first character is of the line-break classes ID, CJ, NS, H2, H3, JL,
  // JV or JT, or East Asian Wide or Fullwidth: Japanese, Chinese and Korean
  // text, which joins without spaces and breaks between its characters.
  kTight = 1 << 4,
  // One of 。、，．｡､ alone, which may stand past the width.
  kHangable = 1 << 5,
  // The code page holds each of its characters, as wide as its bytes.
  kHeld = 1 << 6,
};

inline constexpr std::uint8_t kBlank = kSpace | kTab | kWideSpace;
// White space at the end of a unit: it never counts towards the width, and
// where the line breaks after it, the break stands for it.
inline constexpr std::uint8_t kTrailing = kSpace | kTab;

// The traits of a cluster of `characters` characters that begins with
// `first`, whose record of properties is `record`.
[[nodiscard]] std::uint8_t TraitsOf(char32_t first, std::uint8_t record, std::size_t characters, bool held) noexcept;

template <typename Unit>
[[nodiscard]] std::uint8_t TraitsOf(const ClusterText<Unit>& cluster) noexcept {
  return TraitsOf(cluster.codePoints[0], cluster.records[0], cluster.characters, cluster.held);
}

// The traits of a printable ASCII character that the code page holds.
[[nodiscard]] constexpr std::uint8_t AsciiTraits(char32_t c) noexcept {
  const std::uint8_t kind = c == U' ' ? kSpace : c == U'>' || c == U'|' ? kMarkCharacter : 0;
  return static_cast<std::uint8_t>(kind | kHeld);
}

}  // namespace zanfo::fill
