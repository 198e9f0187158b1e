// A whole line, read at once, whose every character is a grapheme cluster of
// its own: what the fill needs to know of each one, in arrays, so that it
// can find where the line breaks without holding it cluster by cluster.
//
//   units      I t ␠ i s ␠ 日 本 …
//   begins     0 1 2 3 4 5 6 9 …        where each character's units begin
//   columns    0 1 2 3 4 5 6 8 10 …     the width of the line before each one
//
// The reader guarantees that the line holds no tab, no line end and nothing
// that a cluster joins (combining marks, joiners, Hangul jamo, flags), and
// that it is shorter than the room the fill holds a line in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/fill/cluster_traits.h"
#include "core/fill/held_line.h"

namespace zanfo::fill {

// Whether `c` is an ASCII letter, digit or space, or one of . , ; : which
// never begin nor end a place to break: in a line of these alone, the rules
// allow a break after spaces before a letter or a digit, and nowhere else.
[[nodiscard]] constexpr bool IsPlainWordCharacter(char32_t c) noexcept {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ' ||
         c == U'.' || c == U',' || c == U';' || c == U':';
}

template <typename Unit>
struct CharacterLine {
  // As many characters as units, and fewer than the held line has room for.
  static constexpr std::size_t kUnits = HeldLine<Unit>::kClusters - 1;

  // The line's units: the text's own, or `text`.
  const Unit* units = nullptr;
  // The line's units as the kana conversion changed them.
  std::array<Unit, kUnits> text;
  std::size_t characters = 0;
  // Where the units of each character begin; begins[characters] is where
  // the line's units end.
  std::array<std::uint16_t, kUnits + 1> begins;
  // The columns before each character, from the start of the line; at
  // `characters`, the width of the whole line.
  std::array<std::uint32_t, kUnits + 1> columns;
  std::array<char32_t, kUnits> codePoints;
  // Each character's record of properties (unicode::RecordNumberOf) and its
  // traits (cluster_traits.h).
  std::array<std::uint8_t, kUnits> records;
  std::array<std::uint8_t, kUnits> traits;
  // Every character is a plain word character: no line breaker is needed.
  bool plainWords = false;

  [[nodiscard]] std::uint32_t Columns(std::size_t begin, std::size_t end) const noexcept {
    return columns[end] - columns[begin];
  }
  [[nodiscard]] std::size_t Length(std::size_t begin, std::size_t end) const noexcept {
    return std::size_t{begins[end]} - begins[begin];
  }
  // Where the text before character `end` ends, without the spaces that end
  // it, but never before character `least`.
  [[nodiscard]] std::size_t TextEnd(std::size_t least, std::size_t end) const noexcept {
    while (end > least && (traits[end - 1] & kTrailing) != 0) --end;
    return end;
  }
};

// Where the lines that `line` is filled into begin, in order, when it is
// filled with the line-breaking rules, has no prefix and is not joined:
// greedily, each line ending at the last place to break where its text
// fits `width`, with one closing 。 or 、 past it when `hanging`. Only the
// places around each end are asked of the line breaker.
//
// None when the line needs what only the filler's own way knows: a place
// inside a token (a URL, "apt-key") where the line might break, or a unit
// wider than the width. `begins` has room for `line.characters` places.
template <typename Unit>
[[nodiscard]] std::optional<std::size_t> FindLineBegins(const CharacterLine<Unit>& line, std::int64_t width,
                                                        bool hanging, std::uint16_t* begins) noexcept;

extern template std::optional<std::size_t> FindLineBegins(const CharacterLine<char>&, std::int64_t, bool,
                                                          std::uint16_t*) noexcept;
extern template std::optional<std::size_t> FindLineBegins(const CharacterLine<char16_t>&, std::int64_t, bool,
                                                          std::uint16_t*) noexcept;

}  // namespace zanfo::fill
