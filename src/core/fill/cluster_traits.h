// What filling lines tells apart in a grapheme cluster, decided once when the
// cluster comes: blanks, quote-mark characters, characters that join their
// neighbours without a space, and the punctuation that may hang.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/engine/cluster_text.h"
#include "core/unicode/character_properties.h"
#include "core/unicode/line_break_properties.h"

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

namespace detail {

using unicode::EastAsianWidth;
using unicode::LineBreakClass;

// The line-break classes of text that joins without spaces.
constexpr std::uint64_t Classes(std::initializer_list<LineBreakClass> classes) noexcept {
  std::uint64_t set = 0;
  for (const LineBreakClass c : classes) set |= std::uint64_t{1} << static_cast<unsigned>(c);
  return set;
}
inline constexpr std::uint64_t kTightClasses =
    Classes({LineBreakClass::kId, LineBreakClass::kCj, LineBreakClass::kNs, LineBreakClass::kH2, LineBreakClass::kH3,
             LineBreakClass::kJl, LineBreakClass::kJv, LineBreakClass::kJt});

inline bool IsTight(std::uint8_t record) noexcept {
  if ((kTightClasses >> static_cast<unsigned>(unicode::LineBreakPropertiesOfRecord(record).lineBreak()) & 1) != 0) {
    return true;
  }
  const EastAsianWidth width = unicode::PropertiesOfRecord(record).eastAsianWidth();
  return width == EastAsianWidth::kWide || width == EastAsianWidth::kFullwidth;
}

inline std::uint8_t SingleCharacterTraits(char32_t c, std::uint8_t record) noexcept {
  switch (c) {
    case U' ': return kSpace;
    case U'\t': return kTab;
    case U'\u3000': return kWideSpace | kTight;
    case U'>':
    case U'|': return kMarkCharacter;
    case U'\uFF1E': return kMarkCharacter | kTight;  // ＞
    case U'。':
    case U'、':
    case U'，':
    case U'．':
    case U'｡':
    case U'､': return static_cast<std::uint8_t>(kHangable | (IsTight(record) ? kTight : 0));
    default: return 0;
  }
}

}  // namespace detail

// The traits of a cluster of `characters` characters that begins with
// `first`, whose record of properties is `record`: asked of every character
// of a line read at once, so defined here to be inlined.
[[nodiscard]] inline std::uint8_t TraitsOf(char32_t first, std::uint8_t record, std::size_t characters,
                                           bool held) noexcept {
  const std::uint8_t single = characters == 1 ? detail::SingleCharacterTraits(first, record) : 0;
  const std::uint8_t tight = single == 0 && detail::IsTight(record) ? kTight : 0;
  return static_cast<std::uint8_t>(single | tight | (held ? kHeld : 0));
}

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
