/*
 * Sorts a grapheme cluster into the trait bits that line filling acts on. A one-character cluster
 * is matched by its exact code point first; whatever that leaves at 0 falls back to the tightness
 * its property record gives.
 */
#include "core/fill/cluster_traits.h"

#include <initializer_list>

#include "core/unicode/character_properties.h"
#include "core/unicode/line_break_properties.h"

namespace zanfo::fill {

namespace {

using unicode::EastAsianWidth;
using unicode::LineBreakClass;

// The line-break classes of text that joins without spaces.
constexpr std::uint64_t Classes(std::initializer_list<LineBreakClass> classes) noexcept {
  std::uint64_t set = 0;
  // Each class serves as a bit number, so its value must stay below 64.
  for (const LineBreakClass c : classes) set |= std::uint64_t{1} << static_cast<unsigned>(c);
  return set;
}
constexpr std::uint64_t kTightClasses = Classes({LineBreakClass::kId, LineBreakClass::kCj, LineBreakClass::kNs,
                                                 LineBreakClass::kH2, LineBreakClass::kH3, LineBreakClass::kJl,
                                                 LineBreakClass::kJv, LineBreakClass::kJt});

bool IsTight(std::uint8_t record) noexcept {
  // The shift binds tighter than the &, so this tests the single bit of the record's class.
  if ((kTightClasses >> static_cast<unsigned>(unicode::LineBreakPropertiesOfRecord(record).lineBreak()) & 1) != 0) {
    return true;
  }
  const EastAsianWidth width = unicode::PropertiesOfRecord(record).eastAsianWidth();
  return width == EastAsianWidth::kWide || width == EastAsianWidth::kFullwidth;
}

std::uint8_t SingleCharacterTraits(char32_t c, std::uint8_t record) noexcept {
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
    // The record decides here because the forms differ: 。 is East Asian Wide, the halfwidth ｡ is
    // not.
    case U'､': return static_cast<std::uint8_t>(kHangable | (IsTight(record) ? kTight : 0));
    default: return 0;
  }
}

}  // namespace

std::uint8_t TraitsOf(char32_t first, std::uint8_t record, std::size_t characters, bool held) noexcept {
  // A space followed by a combining mark counts two characters, so it gets no kSpace.
  const std::uint8_t single = characters == 1 ? SingleCharacterTraits(first, record) : 0;
  // A nonzero `single` has already settled kTight: a held U+3000 gives 4 | 16 | 64 = 84.
  const std::uint8_t tight = single == 0 && IsTight(record) ? kTight : 0;
  return static_cast<std::uint8_t>(single | tight | (held ? kHeld : 0));
}

}  // namespace zanfo::fill
