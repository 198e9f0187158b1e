/*
 * Converts half-width kana, wraps lines, counts them and prefixes them with a quote mark, each in
 * one pass over the text and with no shared state. Conversion and wrapping step by whole
 * characters, whose width follows from the caller's lead-byte set, so a trail byte is not mistaken
 * for a kana. Counting and prefixing look for CR LF in the bare bytes, so they also find one whose
 * CR the wrapping would take for a trail byte.
 */
#include "reference/reference_transforms.h"

#include <span>

#include "core/codepage/kana_tables.h"

namespace zanfo::reference {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::uint8_t ByteAt(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

bool LineEndAt(std::string_view text, std::size_t at) { return text.substr(at, 2) == kCrLf; }

bool IsLeadAt(std::string_view text, std::size_t at, const LeadByteSet& leadBytes) {
  return ByteAt(text, at) != 0 && leadBytes[ByteAt(text, at)];
}

// 2 for a lead byte with a trail byte other than NUL after it, else 1.
std::size_t CharacterWidthAt(std::string_view text, std::size_t at, const LeadByteSet& leadBytes) {
  return IsLeadAt(text, at, leadBytes) && at + 1 < text.size() && text[at + 1] != '\0' ? 2 : 1;
}

// An entry with kana 0 ends the table early. A result of 0 means that the sound mark does not
// combine with this kana.
std::uint16_t SoundMarkCode(std::span<const SoundMarkEntry> table, std::uint8_t kana) {
  for (const SoundMarkEntry& entry : table) {
    if (entry.kana == 0) return 0;
    if (entry.kana == kana) return entry.code;
  }
  return 0;
}

}  // namespace

std::string ConvertHalfwidthKana(std::string_view source, const LeadByteSet& leadBytes) {
  std::string result;
  for (std::size_t at = 0; at < source.size();) {
    const std::uint8_t byte = ByteAt(source, at);
    if (IsLeadAt(source, at, leadBytes) || !IsHalfwidthKana(byte)) {
      const std::size_t width = CharacterWidthAt(source, at, leadBytes);
      result += source.substr(at, width);
      at += width;
      continue;
    }
    std::uint16_t code = HalfwidthKanaTable[byte - kFirstHalfwidthKana];
    std::size_t used = 1;
    if (at + 1 < source.size()) {
      const std::uint8_t mark = ByteAt(source, at + 1);
      // B6 DE becomes the one character 83 4B and uses up both bytes. A mark that does not combine
      // is left for the next round.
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

Wrapped WrapLines(std::string_view source, std::int32_t lineWidth, const LeadByteSet& leadBytes) {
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
    const std::size_t width = CharacterWidthAt(source, at, leadBytes);
    column += static_cast<std::int64_t>(width);
    // With a width of 4, the e of "abcdef" makes column 5, so the break goes before it and the
    // column restarts at 1.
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

std::int32_t CountLines(std::string_view source) {
  std::int32_t lines = 1;
  for (std::size_t at = source.find(kCrLf); at != std::string_view::npos; at = source.find(kCrLf, at + 2)) {
    ++lines;
  }
  return lines;
}

// The result holds one mark more than the text has CR LFs: an empty text gives the mark alone, and
// a CR LF at the end is followed by a last mark.
std::string PrefixLines(std::string_view source, std::string_view quoteMark) {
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
