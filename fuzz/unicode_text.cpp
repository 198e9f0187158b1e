/*
 * Computes the clusters of a line and the columns each takes. ClustersOf splits the line with the
 * grapheme breaker, then asks HeldWidth about the characters; a cluster the code page holds
 * throughout is as wide as its characters together, and any other gets its width from
 * ForeignWidth. Cutter draws fractions from the input first and applies them to a length later.
 */
#include "unicode_text.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/unicode/character_properties.h"
#include "core/unicode/grapheme_break.h"
#include "core/unicode/utf.h"
#include "support/hex.h"

namespace zanfo::fuzz {

namespace {

// The engine keeps this many characters of a cluster; the rest go on in a
// new one.
constexpr std::size_t kMaxClusterCharacters = 64;

// One wide or fullwidth character, or U+FE0F, makes the whole cluster 2 columns. Regional
// indicators need a pair for that: U+1F1EF U+1F1F5 gives 2, U+1F1EF alone gives 1.
int ForeignWidth(const std::vector<char32_t>& cluster) {
  int indicators = 0;
  for (const char32_t c : cluster) {
    const unicode::EastAsianWidth width = unicode::PropertiesOf(c).eastAsianWidth();
    if (width == unicode::EastAsianWidth::kWide || width == unicode::EastAsianWidth::kFullwidth || c == 0xFE0F) {
      return 2;
    }
    indicators += c >= 0x1F1E6 && c <= 0x1F1FF ? 1 : 0;
  }
  return indicators >= 2 ? 2 : 1;
}

// The width of `c` in the code page, or 0 when the code page cannot hold it
// in a character that reads back whole.
int HeldWidth(char32_t c, CodePage& converter) {
  if (c >= kNotUtf8) return 0;
  const CodePageChar character = converter.FromUnicode(c);
  const LeadByteSet& leadBytes = converter.leadBytes();
  // Mirrors how CharacterAt reads: a single byte must not be a lead byte, and a pair needs a lead
  // byte first and a trail other than NUL. Length 0 fails both.
  const bool readsBack = character.length == 1 ? !leadBytes[character.code]
                                               : character.length == 2 && leadBytes[character.code >> 8] &&
                                                     (character.code & 0xFF) != 0;
  return readsBack ? character.length : 0;
}

}  // namespace

std::string Utf8Of(char32_t c) {
  if (c >= kNotUtf8) return std::string(1, static_cast<char>(c - kNotUtf8));
  std::array<char, unicode::Utf8::kMaxUnits> units{};
  return {units.data(), static_cast<std::size_t>(unicode::Utf8::Encode(c, units.data()) - units.data())};
}

std::vector<TextCluster> ClustersOf(const std::vector<char32_t>& line, CodePage& converter) {
  std::vector<TextCluster> clusters;
  unicode::GraphemeBreaker breaker;
  constexpr unicode::CharacterProperties kControl{unicode::GraphemeClass::kControl, false, {}};
  for (const char32_t c : line) {
    const bool breaks = breaker.BreaksBefore(c >= kNotUtf8 ? kControl : unicode::PropertiesOf(c));
    // The breaker has to report a break before the first character, since back() needs a cluster
    // to exist.
    if (breaks || clusters.back().characters.size() == kMaxClusterCharacters) clusters.emplace_back();
    clusters.back().characters.push_back(c);
    clusters.back().utf8 += Utf8Of(c);
  }
  for (TextCluster& cluster : clusters) {
    for (const char32_t c : cluster.characters) {
      const int width = HeldWidth(c, converter);
      if (width == 0) {
        // One character that is not held makes the whole cluster foreign, so the widths gathered
        // so far are dropped.
        cluster.heldWidths.clear();
        break;
      }
      cluster.heldWidths.push_back(width);
    }
    cluster.width = cluster.heldWidths.empty() ? ForeignWidth(cluster.characters)
                                               : std::accumulate(cluster.heldWidths.begin(), cluster.heldWidths.end(), 0);
  }
  return clusters;
}

std::string WhereInLine(std::string_view textLine, std::size_t index, std::string_view line) {
  return "text line " + test::Hex(textLine) + ", line " + std::to_string(index) + " of it " + test::Hex(line);
}

Cutter::Cutter(FuzzedDataProvider& input) {
  for (std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 4); count > 0; --count) {
    fractions_.push_back(input.ConsumeIntegral<std::uint16_t>());
  }
  std::sort(fractions_.begin(), fractions_.end());
}

test::Cuts Cutter::operator()(std::size_t length) const {
  test::Cuts cuts;
  // Fraction 0x8000 of length 10 cuts at 5. A cut stays below any nonzero length, but may be 0 or
  // repeat another.
  for (const std::uint16_t fraction : fractions_) cuts.push_back(length * fraction / 0x10000);
  return cuts;
}

}  // namespace zanfo::fuzz
