// How many columns a grapheme cluster takes when it stands for itself in a
// line of text: 2 when any of its characters is East Asian Wide or
// Fullwidth, when it holds U+FE0F (emoji presentation), or when it is a pair
// of regional indicators (a flag); 1 otherwise.
#pragma once

#include "unicode/character_properties.h"

namespace zanfo::unicode {

class ClusterWidth {
 public:
  // Adds the next character of the cluster.
  void Add(char32_t c, CharacterProperties properties) noexcept;
  [[nodiscard]] int columns() const noexcept;
};

}  // namespace zanfo::unicode
