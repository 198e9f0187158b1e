// Full-width code page 932 codes for the half-width katakana block.
#pragma once

#include <array>
#include <cstdint>

namespace zanfo {

// The half-width voiced and semi-voiced sound marks, which combine with the
// kana before them.
inline constexpr std::uint8_t kVoicedMark = 0xDE;
inline constexpr std::uint8_t kSemivoicedMark = 0xDF;

// One full-width code for each byte from 0xA1 to 0xDF, indexed by byte - 0xA1.
extern const std::array<std::uint16_t, 63> HalfwidthKanaTable;

// A kana byte that combines with a following sound mark into `code`.
struct SoundMarkEntry {
  std::uint8_t kana;
  std::uint16_t code;
};

// Kana that take the voiced mark 0xDE, then the end entry (kana 0).
extern const std::array<SoundMarkEntry, 22> VoicedKanaTable;
// Kana that take the semi-voiced mark 0xDF, then the end entry (kana 0).
extern const std::array<SoundMarkEntry, 6> SemivoicedKanaTable;

}  // namespace zanfo
