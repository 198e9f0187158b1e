#include "reference/reference_transforms.h"

#include <span>

#include "core/codepage/character_classes.h"
#include "core/codepage/kana_tables.h"

namespace zanfo::reference {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::uint8_t kVoicedMark = 0xDE;
constexpr std::uint8_t kSemivoicedMark = 0xDF;

std::uint8_t ByteAt(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

bool LineEndAt(std::string_view text, std::size_t at) { return text.substr(at, 2) == kCrLf; }

// 2 for a lead byte with a trail byte after it, else 1.
std::size_t CharacterWidthAt(std::string_view text, std::size_t at) {
  return IsLeadByte(ByteAt(text, at)) && at + 1 < text.size() ? 2 : 1;
}

std::uint16_t SoundMarkCode(std::span<const SoundMarkEntry> table, std::uint8_t kana) {
  for (const SoundMarkEntry& entry : table) {
    if (entry.kana == 0) return 0;
    if (entry.kana == kana) return entry.code;
  }
  return 0;
}

}  // namespace

std::string ConvertHalfwidthKana(const char* text) {
  const std::string_view source(text);
  std::string result;
  for (std::size_t at = 0; at < source.size();) {
    const std::uint8_t byte = ByteAt(source, at);
    if (IsLeadByte(byte) || !IsHalfwidthKana(byte)) {
      const std::size_t width = CharacterWidthAt(source, at);
      result += source.substr(at, width);
      at += width;
      continue;
    }
    std::uint16_t code = HalfwidthKanaTable[byte - kFirstHalfwidthKana];
    std::size_t used = 1;
    if (at + 1 < source.size()) {
      const std::uint8_t mark = ByteAt(source, at + 1);
      std::uint16_t combined = 0;
      if (mark == kVoicedMark) combined = SoundMarkCode(VoicedKanaTable, byte);
      if (mark == kSemivoicedMark) combined = SoundMarkCode(SemivoicedKanaTable, byte);
      if (combined != 0) {
        code = combined;
        used = 2;
      }
    }
    result += static_cast<char>(code >> 8);
    result += static_cast<char>(code & 0xFF);
    at += used;
  }
  return result;
}

Wrapped WrapLines(const char* text, std::int32_t lineWidth) {
  const std::string_view source(text);
  Wrapped wrapped;
  std::int64_t column = 0;
  for (std::size_t at = 0; at < source.size();) {
    if (LineEndAt(source, at)) {
      wrapped.text += kCrLf;
      ++wrapped.lineEnds;
      column = 0;
      at += 2;
      continue;
    }
    const std::size_t width = CharacterWidthAt(source, at);
    column += static_cast<std::int64_t>(width);
    if (column > lineWidth) {
      wrapped.text += kCrLf;
      ++wrapped.lineEnds;
      column = static_cast<std::int64_t>(width);
    }
    wrapped.text += source.substr(at, width);
    at += width;
  }
  return wrapped;
}

std::int32_t CountLines(const char* text) {
  const std::string_view source(text);
  std::int32_t lines = 1;
  for (std::size_t at = source.find(kCrLf); at != std::string_view::npos; at = source.find(kCrLf, at + 2)) {
    ++lines;
  }
  return lines;
}

std::string PrefixLines(const char* text, std::string_view quoteMark) {
  const std::string_view source(text);
  std::string quoted(quoteMark);
  for (std::size_t at = 0; at < source.size();) {
    if (LineEndAt(source, at)) {
      quoted += kCrLf;
      quoted += quoteMark;
      at += 2;
    } else {
      quoted += source[at++];
    }
  }
  return quoted;
}

}  // namespace zanfo::reference
