#include "core/codepage/kana_characters.h"

#include <cstdint>
#include <span>

#include "core/codepage/character_classes.h"
#include "core/codepage/kana_tables.h"

namespace zanfo {

namespace {

// The Unicode character of a code page 932 code that the kana tables hold:
// the katakana row, which Unicode orders alike but for the gap at 0x837F,
// and the few signs of the first row.
char32_t CharacterOfCode(std::uint16_t code) noexcept {
  constexpr std::uint16_t kFirstKatakana = 0x8340;  // ァ
  constexpr std::uint16_t kKatakanaGap = 0x837F;
  if (code >= kFirstKatakana) return U'\u30A1' + (code - kFirstKatakana) - (code > kKatakanaGap ? 1 : 0);
  switch (code) {
    case 0x8141: return U'、';
    case 0x8142: return U'。';
    case 0x8145: return U'・';
    case 0x814A: return U'゛';
    case 0x814B: return U'゜';
    case 0x815B: return U'ー';
    case 0x8175: return U'「';
    case 0x8176: return U'」';
    default: return U'\uFFFD';  // no code of the tables
  }
}

// The code page 932 byte of a half-width kana character.
std::uint8_t ByteOf(char32_t kana) noexcept {
  return static_cast<std::uint8_t>(kana - kFirstHalfwidthKanaCharacter + kFirstHalfwidthKana);
}

std::uint16_t CombinedCode(std::span<const SoundMarkEntry> table, std::uint8_t kana) noexcept {
  for (const SoundMarkEntry& entry : table) {
    if (entry.kana == 0) break;
    if (entry.kana == kana) return entry.code;
  }
  return 0;
}

}  // namespace

char32_t FullwidthKanaCharacter(char32_t kana) noexcept {
  return CharacterOfCode(HalfwidthKanaTable[ByteOf(kana) - kFirstHalfwidthKana]);
}

char32_t CombinedKanaCharacter(char32_t kana, char32_t mark) noexcept {
  constexpr char32_t kVoicedMarkCharacter = U'ﾞ';
  constexpr char32_t kSemivoicedMarkCharacter = U'ﾟ';
  std::uint16_t code = 0;
  if (mark == kVoicedMarkCharacter) code = CombinedCode(VoicedKanaTable, ByteOf(kana));
  if (mark == kSemivoicedMarkCharacter) code = CombinedCode(SemivoicedKanaTable, ByteOf(kana));
  return code != 0 ? CharacterOfCode(code) : 0;
}

}  // namespace zanfo
