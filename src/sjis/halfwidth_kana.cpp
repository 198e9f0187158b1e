/*
 * Widens half-width kana to double-byte codes in one pass, folding a following sound mark into its
 * kana where a table has the pair. Double-byte characters are taken whole, so a trail byte is not
 * mistaken for kana. For a byte that starts neither, NextFullwidthCode returns 0 with the cursor
 * in place, and the loop copies that byte.
 */
#include "sjis/halfwidth_kana.h"

#include <cstring>
#include <span>

#include "sjis/character_classes.h"
#include "sjis/kana_tables.h"

namespace zanfo {

namespace {

std::uint16_t CombinedCode(std::span<const SoundMarkEntry> table, std::uint8_t kana) noexcept {
  for (const SoundMarkEntry& entry : table) {
    if (entry.kana == 0) break;
    if (entry.kana == kana) return entry.code;
  }
  return 0;
}

std::uint16_t CombinedCode(std::uint8_t kana, std::uint8_t mark) noexcept {
  switch (mark) {
    case kVoicedMark: return CombinedCode(VoicedKanaTable, kana);
    case kSemivoicedMark: return CombinedCode(SemivoicedKanaTable, kana);
    default: return 0;
  }
}

}  // namespace

std::uint16_t NextFullwidthCode(const char*& cursor) noexcept {
  const auto byte = static_cast<std::uint8_t>(cursor[0]);
  if (IsLeadByte(byte)) {
    // A lone lead byte at the end stays single: taking two bytes would step over the NUL.
    if (cursor[1] == '\0') return 0;
    const std::uint16_t code = MakeDbcsCode(cursor);
    cursor += 2;
    return code;
  }
  if (!IsHalfwidthKana(byte)) return 0;

  ++cursor;
  if (const std::uint16_t combined = CombinedCode(byte, static_cast<std::uint8_t>(*cursor))) {
    ++cursor;
    return combined;
  }
  return HalfwidthKanaTable[byte - kFirstHalfwidthKana];
}

int ConvertHalfwidthKana(Text& result, const char* text) noexcept {
  // One byte becomes two at most, and the extra zero byte ends the text.
  result = AllocateText(2 * std::strlen(text) + 1);
  if (!result) return 0;

  char* out = result.get();
  const char* cursor = text;
  while (*cursor != '\0') {
    if (const std::uint16_t code = NextFullwidthCode(cursor)) {
      *out++ = static_cast<char>(code >> 8);
      *out++ = static_cast<char>(code & 0xFF);
    } else {
      *out++ = *cursor++;
    }
  }
  return 0;
}

}  // namespace zanfo
