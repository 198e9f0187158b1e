// What the Unicode Character Database says of a character, as far as finding
// grapheme clusters and their widths needs it. The tables behind it are
// generated from the database's files by scripts/generate_unicode_tables.py.
#pragma once

#include <cstdint>
#include <string_view>

namespace zanfo::unicode {

// The version of the Unicode Character Database the tables come from.
extern const std::string_view kUnicodeVersion;

// Grapheme_Cluster_Break; kOther stands for every character the database
// does not list.
enum class GraphemeClass : std::uint8_t {
  kOther,
  kCr,
  kLf,
  kControl,
  kExtend,
  kZwj,
  kRegionalIndicator,
  kPrepend,
  kSpacingMark,
  kL,
  kV,
  kT,
  kLv,
  kLvt,
};

// East_Asian_Width. Ambiguous stays a class of its own: what it means is the
// caller's to decide.
enum class EastAsianWidth : std::uint8_t {
  kNeutral,
  kNarrow,
  kHalfwidth,
  kAmbiguous,
  kWide,
  kFullwidth,
};

class CharacterProperties {
 public:
  constexpr CharacterProperties() noexcept = default;
  constexpr CharacterProperties(GraphemeClass grapheme, bool extendedPictographic,
                                EastAsianWidth eastAsianWidth) noexcept
      : bits_(static_cast<std::uint8_t>(static_cast<unsigned>(grapheme) |
                                        (extendedPictographic ? kPictographicBit : 0u) |
                                        static_cast<unsigned>(eastAsianWidth) << kWidthShift)) {}

  [[nodiscard]] constexpr GraphemeClass grapheme() const noexcept {
    return static_cast<GraphemeClass>(bits_ & kGraphemeMask);
  }
  [[nodiscard]] constexpr bool extendedPictographic() const noexcept {
    return (bits_ & kPictographicBit) != 0;
  }
  [[nodiscard]] constexpr EastAsianWidth eastAsianWidth() const noexcept {
    return static_cast<EastAsianWidth>(bits_ >> kWidthShift);
  }

  constexpr bool operator==(const CharacterProperties&) const noexcept = default;

  // The properties as one byte, for a table to keep.
  [[nodiscard]] constexpr std::uint8_t bits() const noexcept { return bits_; }
  [[nodiscard]] static constexpr CharacterProperties FromBits(std::uint8_t bits) noexcept {
    CharacterProperties properties;
    properties.bits_ = bits;
    return properties;
  }

 private:
  static constexpr unsigned kGraphemeMask = 0x0F;
  static constexpr unsigned kPictographicBit = 0x10;
  static constexpr unsigned kWidthShift = 5;

  std::uint8_t bits_ = 0;
};

// The generated tables, in unicode_tables.cpp. The code space is cut into
// blocks of 8 characters, the blocks into groups of 16 and the groups into
// sections of 32; a block holds the record number of each of its characters,
// a group the number of each of its blocks, a section the number of each of
// its groups, and blocks, groups and sections alike are stored once, which
// keeps the tables to a few KiB. A record number stands for the properties
// of both kinds: the ones here, and those of line breaking
// (line_break_properties.h). The lookups run for every character of a text,
// so they are inline: five loads from small tables.
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

namespace detail {
inline constexpr char32_t kBlockSize = 8;
inline constexpr char32_t kGroupSize = 16;
inline constexpr char32_t kSectionSize = 32;
inline constexpr char32_t kGroupSpan = kBlockSize * kGroupSize;
inline constexpr char32_t kSectionSpan = kGroupSpan * kSectionSize;
extern const CharacterProperties kRecords[];
extern const std::uint8_t kSectionIndex[(kLastCodePoint + 1) / kSectionSpan];
extern const std::uint8_t kSections[];
extern const std::uint16_t kGroups[];
extern const std::uint8_t kBlocks[];

// The record number of `c`, which is no more than kLastCodePoint.
[[nodiscard]] inline std::uint8_t RecordOf(char32_t c) noexcept {
  const std::uint8_t group = kSections[kSectionIndex[c / kSectionSpan] * kSectionSize + c / kGroupSpan % kSectionSize];
  const std::uint16_t block = kGroups[group * kGroupSize + c / kBlockSize % kGroupSize];
  return kBlocks[block * kBlockSize + c % kBlockSize];
}
}  // namespace detail

// The number of the record that holds the properties of both kinds of `c`:
// a text's every character is looked up once, and its record passed on. A
// value past U+10FFFF gets that of an unlisted character.
[[nodiscard]] inline std::uint8_t RecordNumberOf(char32_t c) noexcept {
  return c > kLastCodePoint ? 0 : detail::RecordOf(c);
}

[[nodiscard]] inline CharacterProperties PropertiesOfRecord(std::uint8_t record) noexcept {
  return detail::kRecords[record];
}

[[nodiscard]] inline CharacterProperties PropertiesOf(char32_t c) noexcept {
  return PropertiesOfRecord(RecordNumberOf(c));
}

}  // namespace zanfo::unicode
