#include "core/engine/halfwidth_kana.h"

#include <cstring>
#include <span>

#include "core/scan/byte_scan.h"
#include "core/codepage/character_classes.h"
#include "core/codepage/kana_tables.h"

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

// The full-width code of the half-width kana at `cursor`, which is not a lead
// byte, moving the cursor past it and past a sound mark that combines with it.
std::uint16_t FullwidthKanaCode(const char*& cursor) noexcept {
  const auto kana = static_cast<std::uint8_t>(*cursor++);
  if (const std::uint16_t combined = CombinedCode(kana, static_cast<std::uint8_t>(*cursor))) {
    ++cursor;
    return combined;
  }
  return HalfwidthKanaTable[kana - kFirstHalfwidthKana];
}

// The lowest byte value that may begin a double-byte character or be a kana:
// 0x80, unless the code page has lead bytes below it.
unsigned FirstSpecialByte() noexcept {
  unsigned byte = 1;
  while (byte < 0x80 && !IsLeadByte(static_cast<std::uint8_t>(byte))) ++byte;
  return byte;
}

// The first lead byte or kana from `cursor` up to `end`, or `end`: the
// vector scan passes over the bytes below `firstSpecial`.
const char* SkipPlainBytes(const char* cursor, const char* end, unsigned firstSpecial) noexcept {
  for (;;) {
    cursor = scan::FindByteOutside(cursor, end, 0x00, static_cast<std::uint8_t>(firstSpecial - 1));
    if (cursor == end || IsLeadByte(*cursor) || IsHalfwidthKana(*cursor)) return cursor;
    ++cursor;
  }
}

// Passes the double-byte characters that follow one another from `cursor`.
// A lead byte directly before `end` has no trail byte and passes alone. The
// vector scan stops short of a trail byte NUL or CR, which the loop takes.
const char* SkipDoubleByteCharacters(const char* cursor, const char* end, const scan::ByteRanges& leads) noexcept {
  if (leads.count > 0) cursor = scan::FindDoubleByteRunEnd(cursor, end, leads);
  const char* last = end - 1;
  while (cursor < last && IsLeadByte(*cursor)) cursor += 2;
  return cursor == last && IsLeadByte(*cursor) ? end : cursor;
}

char* WriteCode(char* out, std::uint16_t code) noexcept {
  *out++ = static_cast<char>(code >> 8);
  *out++ = static_cast<char>(code & 0xFF);
  return out;
}

char* Copy(char* out, const char* begin, const char* end) noexcept {
  const auto length = static_cast<std::size_t>(end - begin);
  std::memcpy(out, begin, length);
  return out + length;
}

}  // namespace

std::uint16_t NextFullwidthCode(const char*& cursor) noexcept {
  const auto byte = static_cast<std::uint8_t>(cursor[0]);
  if (IsLeadByte(byte)) {
    if (cursor[1] == '\0') return 0;
    const std::uint16_t code = MakeDbcsCode(cursor);
    cursor += 2;
    return code;
  }
  return IsHalfwidthKana(byte) ? FullwidthKanaCode(cursor) : 0;
}

int ConvertHalfwidthKana(Text& result, const char* text) noexcept {
  const std::size_t length = std::strlen(text);
  result = AllocateText(2 * length + 1);
  if (!result) return 0;

  // Only half-width kana change; everything between them is copied in one go.
  const unsigned firstSpecial = FirstSpecialByte();
  const scan::ByteRanges leads = scan::RangesOf(detail::activeLeadBytes);
  char* out = result.get();
  const char* end = text + length;
  const char* unchanged = text;
  for (const char* cursor = text; (cursor = SkipPlainBytes(cursor, end, firstSpecial)) != end;) {
    if (IsLeadByte(*cursor)) {
      cursor = SkipDoubleByteCharacters(cursor, end, leads);
      continue;
    }
    out = Copy(out, unchanged, cursor);
    do {
      out = WriteCode(out, FullwidthKanaCode(cursor));
    } while (cursor != end && IsHalfwidthKana(*cursor) && !IsLeadByte(*cursor));
    unchanged = cursor;
  }
  Copy(out, unchanged, end);
  return 0;
}

}  // namespace zanfo
