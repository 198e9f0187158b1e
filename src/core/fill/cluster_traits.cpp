#include "core/fill/cluster_traits.h"

#include "core/unicode/character_properties.h"
#include "core/unicode/line_break_properties.h"

namespace zanfo::fill {

namespace {

using unicode::EastAsianWidth;
using unicode::LineBreakClass;

bool IsTight(std::uint8_t record) noexcept {
  switch (unicode::LineBreakPropertiesOfRecord(record).lineBreak()) {
    case LineBreakClass::kId:
    case LineBreakClass::kCj:
    case LineBreakClass::kNs:
    case LineBreakClass::kH2:
    case LineBreakClass::kH3:
    case LineBreakClass::kJl:
    case LineBreakClass::kJv:
    case LineBreakClass::kJt: return true;
    default: break;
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
    case U'､': return static_cast<std::uint8_t>(kHangable | (IsTight(record) ? kTight : 0));
    default: return 0;
  }
}

}  // namespace

std::uint8_t TraitsOf(char32_t first, std::uint8_t record, std::size_t characters, bool held) noexcept {
  const std::uint8_t single = characters == 1 ? SingleCharacterTraits(first, record) : 0;
  const std::uint8_t tight = single == 0 && IsTight(record) ? kTight : 0;
  return static_cast<std::uint8_t>(single | tight | (held ? kHeld : 0));
}

}  // namespace zanfo::fill
