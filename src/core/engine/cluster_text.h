// One grapheme cluster as the engine read it, handed on to be placed on a
// line.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zanfo {

// The most characters the engine keeps in one cluster: a longer one is cut,
// which only moves where a line may break.
inline constexpr std::size_t kMaxClusterCharacters = 64;

template <typename Unit>
struct ClusterText {
  const Unit* units;
  // For each character: where its units end, its width in the code page (0
  // when the code page does not hold it), what it is, and the number of the
  // record of its properties (unicode::RecordNumberOf).
  const std::uint16_t* ends;
  const std::uint8_t* heldWidths;
  const char32_t* codePoints;
  const std::uint8_t* records;
  std::size_t characters;
  // Whether the code page holds every character, each as wide as its bytes.
  bool held;
  // The width of the whole: the sum of its characters' widths when held,
  // else 1 or 2 by its looks.
  int columns;

  [[nodiscard]] std::size_t length() const noexcept { return ends[characters - 1]; }
  [[nodiscard]] bool IsCharacter(char32_t c) const noexcept { return characters == 1 && codePoints[0] == c; }
};

}  // namespace zanfo
