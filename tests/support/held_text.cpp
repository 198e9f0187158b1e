/*
 * Encodes each character to UTF-8, looks up its property record and display width, and appends it
 * to the line as a one-character cluster.
 */
#include "support/held_text.h"

#include <array>
#include <cstdint>

#include "core/unicode/character_properties.h"
#include "core/unicode/utf.h"

namespace zanfo::test {

void HoldCharacters(fill::HeldLine<char>& line, std::u32string_view text) {
  for (const char32_t c : text) {
    std::array<char, unicode::Utf8::kMaxUnits> units{};
    const auto end = static_cast<std::uint16_t>(unicode::Utf8::Encode(c, units.data()) - units.data());
    const std::uint8_t record = unicode::RecordNumberOf(c);
    // U+0041 is held with width 1 and takes one column; U+3042 has three UTF-8 units, is not held,
    // so its held width is 0, and takes two columns.
    const bool held = c < 0x80;
    const std::uint8_t heldWidth = held ? 1 : 0;
    const unicode::EastAsianWidth width = unicode::PropertiesOfRecord(record).eastAsianWidth();
    const int columns = width == unicode::EastAsianWidth::kWide || width == unicode::EastAsianWidth::kFullwidth ? 2 : 1;
    const ClusterText<char> cluster{units.data(), &end, &heldWidth, &c, &record, 1, held, columns};
    line.Append(cluster, fill::TraitsOf(cluster), 0);
  }
}

}  // namespace zanfo::test
