// The line being filled, held from its start until the fill can place it:
// its units, what each grapheme cluster is, and where the line may break
// before each one.
//
//   units      > ␠ W o r d s ␠ a n d …
//   clusters   0 1 2 3 4 5 6 7 8 9 …      each knows where its units end,
//                                         its width, traits and break
//
// A line longer than the room is filled a piece at a time: what is placed
// is dropped from the front, and the rest moves up.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/engine/cluster_text.h"
#include "core/fill/cluster_traits.h"

namespace zanfo::fill {

// Where a line may break before a cluster.
enum BreakBefore : std::uint8_t {
  kMayBreak = 1 << 0,
  // Not known yet: the text after it decides.
  kUndecided = 1 << 1,
  // Between two characters of one token (a URL, a path, a word with a
  // hyphen), or before a quote-mark character: taken only for a token too
  // wide for a line of its own.
  kInsideToken = 1 << 2,
};

template <typename Unit>
class HeldLine {
 public:
  using View = std::basic_string_view<Unit>;

  static constexpr std::size_t kUnits = 8192;
  static constexpr std::size_t kClusters = 4096;

  struct Cluster {
    std::uint16_t unitEnd;
    std::uint16_t characterEnd;
    // Its first character: what the line's shape is read from.
    char32_t first;
    std::uint8_t columns;
    std::uint8_t traits;
    std::uint8_t breakBefore;
  };

  [[nodiscard]] std::size_t size() const noexcept { return clusters_; }
  [[nodiscard]] bool empty() const noexcept { return clusters_ == 0; }
  [[nodiscard]] const Cluster& operator[](std::size_t cluster) const noexcept { return records_[cluster]; }
  [[nodiscard]] Cluster& operator[](std::size_t cluster) noexcept { return records_[cluster]; }

  // How many more clusters of one unit, one character each, there is room for.
  [[nodiscard]] std::size_t Room() const noexcept {
    return std::min({kClusters - clusters_, kUnits - UnitEnd(), kUnits - CharacterEnd()});
  }

  [[nodiscard]] bool HasRoom(std::size_t units, std::size_t characters) const noexcept {
    return clusters_ < kClusters && UnitEnd() + units <= kUnits && CharacterEnd() + characters <= kUnits;
  }

  // Takes a cluster; there must be room for it.
  void Append(const ClusterText<Unit>& cluster, std::uint8_t traits, std::uint8_t breakBefore) noexcept {
    const std::size_t units = UnitEnd();
    const std::size_t characters = CharacterEnd();
    std::copy_n(cluster.units, cluster.length(), units_.data() + units);
    for (std::size_t character = 0; character < cluster.characters; ++character) {
      characterEnds_[characters + character] = static_cast<std::uint16_t>(units + cluster.ends[character]);
      heldWidths_[characters + character] = cluster.heldWidths[character];
    }
    records_[clusters_++] = {static_cast<std::uint16_t>(units + cluster.length()),
                             static_cast<std::uint16_t>(characters + cluster.characters), cluster.codePoints[0],
                             static_cast<std::uint8_t>(cluster.columns), traits, breakBefore};
  }

  // Printable ASCII that the code page holds: one cluster a character.
  void AppendAscii(Unit unit, std::uint8_t traits, std::uint8_t breakBefore) noexcept {
    const auto units = static_cast<std::uint16_t>(UnitEnd() + 1);
    const auto characters = static_cast<std::uint16_t>(CharacterEnd() + 1);
    units_[units - 1] = unit;
    characterEnds_[characters - 1] = units;
    heldWidths_[characters - 1] = 1;
    records_[clusters_++] = {units, characters, static_cast<char32_t>(unit), 1, traits, breakBefore};
  }

  // How many characters cluster `cluster` holds.
  [[nodiscard]] std::size_t Characters(std::size_t cluster) const noexcept {
    return std::size_t{records_[cluster].characterEnd} - (cluster == 0 ? 0 : records_[cluster - 1].characterEnd);
  }

  [[nodiscard]] std::size_t UnitBegin(std::size_t cluster) const noexcept {
    return cluster == 0 ? 0 : records_[cluster - 1].unitEnd;
  }
  // The units of clusters `begin` to `end`.
  [[nodiscard]] View Units(std::size_t begin, std::size_t end) const noexcept {
    return {units_.data() + UnitBegin(begin), UnitBegin(end) - UnitBegin(begin)};
  }
  // The units from cluster `begin` to the end.
  [[nodiscard]] View UnitsFrom(std::size_t begin) const noexcept { return Units(begin, clusters_); }

  // Hands cluster `cluster` to `place` as the engine read it, for placing:
  // of its characters' code points, only the first is kept, and no record.
  template <typename Place>
  void Replay(std::size_t cluster, Place&& place) const noexcept {
    const std::size_t firstCharacter = cluster == 0 ? 0 : records_[cluster - 1].characterEnd;
    const std::size_t begin = UnitBegin(cluster);
    std::array<std::uint16_t, kMaxClusterCharacters> ends{};
    const std::size_t characters = records_[cluster].characterEnd - firstCharacter;
    for (std::size_t character = 0; character < characters; ++character) {
      ends[character] = static_cast<std::uint16_t>(characterEnds_[firstCharacter + character] - begin);
    }
    const Cluster& record = records_[cluster];
    place(ClusterText<Unit>{units_.data() + begin, ends.data(), heldWidths_.data() + firstCharacter, &record.first,
                            nullptr, characters, (record.traits & kHeld) != 0, record.columns});
  }

  // Takes clusters `begin` to `end` out.
  void Erase(std::size_t begin, std::size_t end) noexcept {
    if (end == begin) return;
    const std::size_t units = UnitBegin(begin);
    const std::size_t removedUnits = UnitBegin(end) - units;
    const std::size_t characters = CharacterBegin(begin);
    const std::size_t removedCharacters = CharacterBegin(end) - characters;
    const std::size_t unitEnd = UnitEnd();
    const std::size_t characterEnd = CharacterEnd();
    MoveDown(units_, units + removedUnits, unitEnd, units);
    MoveDown(characterEnds_, characters + removedCharacters, characterEnd, characters);
    MoveDown(heldWidths_, characters + removedCharacters, characterEnd, characters);
    MoveDown(records_, end, clusters_, begin);
    clusters_ -= end - begin;
    Shift(begin, characters, -static_cast<std::ptrdiff_t>(removedUnits), -static_cast<std::ptrdiff_t>(removedCharacters));
  }

  // Drops the first `count` clusters, which have been placed.
  void DropFront(std::size_t count) noexcept { Erase(0, count); }

  // Puts a space in front of cluster `at`; there must be room for it.
  void InsertSpace(std::size_t at) noexcept {
    const std::size_t units = UnitBegin(at);
    const std::size_t characters = CharacterBegin(at);
    MoveUp(units_, units, UnitEnd());
    MoveUp(characterEnds_, characters, CharacterEnd());
    MoveUp(heldWidths_, characters, CharacterEnd());
    MoveUp(records_, at, clusters_);
    ++clusters_;
    Shift(at + 1, characters + 1, 1, 1);
    units_[units] = Unit{' '};
    characterEnds_[characters] = static_cast<std::uint16_t>(units + 1);
    heldWidths_[characters] = 1;
    records_[at] = {static_cast<std::uint16_t>(units + 1), static_cast<std::uint16_t>(characters + 1), U' ', 1,
                    static_cast<std::uint8_t>(kSpace | kHeld), 0};
  }

  void Clear() noexcept { clusters_ = 0; }

 private:
  [[nodiscard]] std::size_t UnitEnd() const noexcept { return clusters_ == 0 ? 0 : records_[clusters_ - 1].unitEnd; }
  [[nodiscard]] std::size_t CharacterBegin(std::size_t cluster) const noexcept {
    return cluster == 0 ? 0 : records_[cluster - 1].characterEnd;
  }

  // Moves `array`'s items from `from` to `end` down to `to`.
  template <typename Array>
  static void MoveDown(Array& array, std::size_t from, std::size_t end, std::size_t to) noexcept {
    std::copy(array.begin() + static_cast<std::ptrdiff_t>(from), array.begin() + static_cast<std::ptrdiff_t>(end),
              array.begin() + static_cast<std::ptrdiff_t>(to));
  }

  // Moves `array`'s items from `from` to `end` up by one.
  template <typename Array>
  static void MoveUp(Array& array, std::size_t from, std::size_t end) noexcept {
    std::copy_backward(array.begin() + static_cast<std::ptrdiff_t>(from),
                       array.begin() + static_cast<std::ptrdiff_t>(end),
                       array.begin() + static_cast<std::ptrdiff_t>(end + 1));
  }

  // Where the units and characters end moves by `units` and `characters`,
  // for the clusters from `cluster` and the characters from `character` on.
  void Shift(std::size_t cluster, std::size_t character, std::ptrdiff_t units, std::ptrdiff_t characters) noexcept {
    for (; character < CharacterEnd(); ++character) {
      characterEnds_[character] = static_cast<std::uint16_t>(characterEnds_[character] + units);
    }
    for (; cluster < clusters_; ++cluster) {
      records_[cluster].unitEnd = static_cast<std::uint16_t>(records_[cluster].unitEnd + units);
      records_[cluster].characterEnd = static_cast<std::uint16_t>(records_[cluster].characterEnd + characters);
    }
  }
  [[nodiscard]] std::size_t CharacterEnd() const noexcept {
    return clusters_ == 0 ? 0 : records_[clusters_ - 1].characterEnd;
  }

  std::array<Unit, kUnits> units_;
  std::array<std::uint16_t, kUnits> characterEnds_;
  std::array<std::uint8_t, kUnits> heldWidths_;
  std::array<Cluster, kClusters> records_;
  std::size_t clusters_ = 0;
};

}  // namespace zanfo::fill
