// How many columns a grapheme cluster takes when it stands for itself in a
// line of text: 2 when any of its characters is East Asian Wide or
// Fullwidth, when it holds U+FE0F (emoji presentation), or when it is a pair
// of regional indicators (a flag); 1 otherwise.
#pragma once

#include "core/unicode/character_properties.h"

namespace zanfo::unicode {

class ClusterWidth {
 public:
  // Adds the next character of the cluster.
  void Add(char32_t c, CharacterProperties properties) noexcept {
    // Without branches: wide and narrow characters alternate at random in
    // mixed text, which no branch predictor follows.
    const EastAsianWidth width = properties.eastAsianWidth();
    const bool regionalIndicator = properties.grapheme() == GraphemeClass::kRegionalIndicator;
    wide_ = wide_ | (width == EastAsianWidth::kWide) | (width == EastAsianWidth::kFullwidth) |
            (c == kEmojiPresentationSelector) | (regionalIndicator & regionalIndicatorSeen_);
    regionalIndicatorSeen_ = regionalIndicatorSeen_ | regionalIndicator;
  }
  [[nodiscard]] int columns() const noexcept { return wide_ ? 2 : 1; }

 private:
  static constexpr char32_t kEmojiPresentationSelector = 0xFE0F;

  bool wide_ = false;
  bool regionalIndicatorSeen_ = false;
};

}  // namespace zanfo::unicode
