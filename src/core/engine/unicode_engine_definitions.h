// The engine for Unicode text, for the one file of each form to
// instantiate: a program takes in only the forms it uses.
#pragma once

#include "core/engine/unicode_engine.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "core/codepage/character_classes.h"
#include "core/codepage/kana_characters.h"
#include "core/scan/byte_scan.h"
#include "core/unicode/character_properties.h"

namespace zanfo {

namespace unicode_engine {

constexpr char32_t kByteOrderMark = 0xFEFF;

// A printable ASCII character always ends the cluster before it when it
// follows another one, and it is never part of an emoji sequence.
template <typename Unit>
constexpr bool IsPrintableAscii(Unit unit) noexcept {
  return unit >= 0x20 && unit < 0x7F;
}

// Copies the few units of a character or a cluster: a loop the compiler
// unrolls, where the library would be called for each one.
template <typename Unit>
void CopyFew(const Unit* from, std::size_t count, Unit* to) noexcept {
  for (std::size_t unit = 0; unit < count; ++unit) to[unit] = from[unit];
}

constexpr unicode::CharacterProperties kPrintableAscii{unicode::GraphemeClass::kOther, false,
                                                       unicode::EastAsianWidth::kNarrow};
constexpr unicode::CharacterProperties kControl{unicode::GraphemeClass::kControl, false,
                                                unicode::EastAsianWidth::kNeutral};

// Where the run of printable ASCII from `at` ends: UTF-8 is found by the
// vector scan, UTF-16 a unit at a time.
template <typename Unit>
const Unit* PrintableAsciiRunEnd(const Unit* at, const Unit* end) noexcept {
  if constexpr (std::is_same_v<Unit, char>) {
    return scan::FindByteOutside(at, end, 0x20, 0x7E);
  } else {
    while (at != end && IsPrintableAscii(*at)) ++at;
    return at;
  }
}

// Whether the units from `at` to `end`, which `decoded` read, begin a
// character that units after `end` may complete.
inline bool CutShort(const char* at, const char* end, const unicode::Decoded& decoded) noexcept {
  if (decoded.units != 0) return false;
  const auto lead = static_cast<std::uint8_t>(*at);
  const std::ptrdiff_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || end - at >= length) return false;
  // The second byte of E0, ED, F0 and F4 has a narrower range, which keeps
  // out overlong forms, surrogates and values past U+10FFFF.
  if (end - at > 1) {
    const auto second = static_cast<std::uint8_t>(at[1]);
    const std::uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const std::uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return false;
  }
  return std::all_of(at + 1, end, [](char unit) { return (static_cast<std::uint8_t>(unit) & 0xC0) == 0x80; });
}

inline bool CutShort(const char16_t* at, const char16_t* end, const unicode::Decoded&) noexcept {
  constexpr char16_t kFirstHighSurrogate = 0xD800;
  constexpr char16_t kFirstLowSurrogate = 0xDC00;
  return end - at == 1 && *at >= kFirstHighSurrogate && *at < kFirstLowSurrogate;
}

}  // namespace unicode_engine

template <typename Form>
UnicodeEngine<Form>::UnicodeEngine(const EngineSettings& settings, View quoteMark, LineRules rules, CodePageMap& map,
                                   Sink<Unit>& sink) noexcept
    : quoteMark_(quoteMark),
      rules_(rules),
      map_(map),
      sink_(sink),
      convertKana_(settings.convertKana),
      wrapWidth_(settings.wrapWidth.value_or(0)),
      breakWithCrLf_(rules.lineEnds == LineEnds::kCrLf) {}

template <typename Form>
void UnicodeEngine<Form>::Put(View piece) noexcept {
  const Unit* at = piece.data();
  const Unit* const end = at + piece.size();
  if (carried_ != 0) {
    // The character cut short by the last piece, with enough of this one to
    // complete it.
    std::array<Unit, 2 * Form::kMaxUnits> joined{};
    const std::size_t taken = std::min(piece.size(), Form::kMaxUnits);
    std::copy_n(carry_.data(), carried_, joined.data());
    std::copy_n(at, taken, joined.data() + carried_);
    const std::size_t joinedLength = carried_ + taken;
    const std::size_t left = Walk(joined.data(), joined.data() + joinedLength, false);
    carried_ = 0;
    if (taken == piece.size()) {
      carried_ = left;
      std::copy_n(joined.data() + joinedLength - left, left, carry_.data());
      return;
    }
    at += taken - left;
  }
  carried_ = Walk(at, end, false);
  std::copy_n(end - carried_, carried_, carry_.data());
}

template <typename Form>
void UnicodeEngine<Form>::Finish() noexcept {
  Walk(carry_.data(), carry_.data() + carried_, true);
  carried_ = 0;
  if (const char32_t kana = std::exchange(waitingKana_, 0)) ConvertedCharacter(FullwidthKanaCharacter(kana));
  EndCluster();
  if (quoteMarkDue_ && !(rules_.finalLineEndEndsText && endsWithLineEnd_)) WriteQuoteMark();
  Flush();
}

template <typename Form>
std::size_t UnicodeEngine<Form>::Walk(const Unit* at, const Unit* end, bool final) noexcept {
  using unicode_engine::IsPrintableAscii;
  while (at != end) {
    if (afterPrintableAscii_ && map_.asciiIsPlain() && IsPrintableAscii(*at)) {
      at = WalkPrintableAscii(at, end);
      continue;
    }
    const unicode::Decoded decoded = Form::Decode(at, end);
    if (!final && unicode_engine::CutShort(at, end, decoded)) return static_cast<std::size_t>(end - at);
    if (decoded.units == 0) {
      NotACharacter(at++);
      continue;
    }
    Character(decoded.codePoint, at, decoded.units);
    at += decoded.units;
  }
  return 0;
}

// A run of printable ASCII after printable ASCII: every character a cluster
// of its own and a piece of its own, 1 column wide. Only the last may begin
// a longer cluster.
template <typename Form>
const typename Form::Unit* UnicodeEngine<Form>::WalkPrintableAscii(const Unit* at, const Unit* end) noexcept {
  EndCluster();
  const Unit* const runEnd = unicode_engine::PrintableAsciiRunEnd(at, end);
  PlainPieces(at, static_cast<std::size_t>(runEnd - 1 - at));
  static_cast<void>(breaker_.BreaksBefore(unicode_engine::kPrintableAscii));
  const Unit last = runEnd[-1];
  cluster_.units[0] = last;
  cluster_.ends[0] = 1;
  cluster_.heldWidths[0] = 1;
  cluster_.characters = 1;
  cluster_.width.Add(static_cast<char32_t>(last), unicode_engine::kPrintableAscii);
  return runEnd;
}

// The kana conversion comes first: its characters are walked as if the text
// held them.
template <typename Form>
void UnicodeEngine<Form>::Character(char32_t c, const Unit* units, std::size_t count) noexcept {
  if (convertKana_) {
    if (const char32_t kana = std::exchange(waitingKana_, 0)) {
      if (const char32_t combined = CombinedKanaCharacter(kana, c)) {
        ConvertedCharacter(combined);
        return;
      }
      ConvertedCharacter(FullwidthKanaCharacter(kana));
    }
    if (IsHalfwidthKanaCharacter(c)) {
      waitingKana_ = c;
      afterPrintableAscii_ = false;
      return;
    }
  }
  ClusterCharacter(c, units, count);
  afterPrintableAscii_ = unicode_engine::IsPrintableAscii(c);
}

template <typename Form>
void UnicodeEngine<Form>::ConvertedCharacter(char32_t c) noexcept {
  std::array<Unit, Form::kMaxUnits> units{};
  const Unit* const end = Form::Encode(c, units.data());
  ClusterCharacter(c, units.data(), static_cast<std::size_t>(end - units.data()));
}

// A cluster longer than the room kept for one is cut: its characters go on
// in a new one, which only moves where a line may break.
template <typename Form>
void UnicodeEngine<Form>::ClusterCharacter(char32_t c, const Unit* units, std::size_t count) noexcept {
  const unicode::CharacterProperties properties = unicode::PropertiesOf(c);
  if (breaker_.BreaksBefore(properties) || cluster_.characters == Cluster::kMaxCharacters) EndCluster();
  const int heldWidth = map_.HeldWidth(c);
  const std::size_t begin = cluster_.characters == 0 ? 0 : cluster_.ends[cluster_.characters - 1];
  unicode_engine::CopyFew(units, count, cluster_.units.data() + begin);
  cluster_.ends[cluster_.characters] = static_cast<std::uint16_t>(begin + count);
  cluster_.heldWidths[cluster_.characters] = static_cast<std::uint8_t>(heldWidth);
  cluster_.held = cluster_.held && heldWidth != 0;
  cluster_.width.Add(c, properties);
  ++cluster_.characters;
}

template <typename Form>
void UnicodeEngine<Form>::NotACharacter(const Unit* unit) noexcept {
  if (const char32_t kana = std::exchange(waitingKana_, 0)) ConvertedCharacter(FullwidthKanaCharacter(kana));
  EndCluster();
  Piece(1, unit, 1);
  // Whatever follows begins a cluster of its own.
  static_cast<void>(breaker_.BreaksBefore(unicode_engine::kControl));
  afterPrintableAscii_ = false;
}

template <typename Form>
void UnicodeEngine<Form>::EndCluster() noexcept {
  const std::size_t characters = std::exchange(cluster_.characters, 0);
  if (characters == 0) return;
  const bool held = std::exchange(cluster_.held, true);
  const int columns = std::exchange(cluster_.width, {}).columns();
  const Unit* const units = cluster_.units.data();
  const std::size_t length = cluster_.ends[characters - 1];

  if (length == 2 && units[0] == Unit{'\r'} && units[1] == Unit{'\n'}) {
    LineEnd(units, 2);
    breakWithCrLf_ = true;
  } else if (length == 1 && units[0] == Unit{'\n'} && rules_.lineEnds == LineEnds::kLfOrCrLf) {
    LineEnd(units, 1);
    breakWithCrLf_ = false;
  } else if (atStart_ && characters == 1 && Form::Decode(units, units + length).codePoint ==
                                                unicode_engine::kByteOrderMark) {
    // A byte-order mark says how the text is written: it stays in front of
    // everything, the first quote mark too.
    Write(units, length);
  } else if (held) {
    for (std::size_t character = 0, begin = 0; character < characters; ++character) {
      Piece(cluster_.heldWidths[character], units + begin, cluster_.ends[character] - begin);
      begin = cluster_.ends[character];
    }
  } else {
    Piece(columns, units, length);
  }
  atStart_ = false;
}

// A piece of `columns` columns: it goes on the current line, or begins the
// next when it would pass the wrap width. It begins the next one even at
// the start of a line, as the byte wrap does for a double-byte character
// at a width of 1.
template <typename Form>
void UnicodeEngine<Form>::Piece(int columns, const Unit* units, std::size_t count) noexcept {
  if (std::exchange(quoteMarkDue_, false)) WriteQuoteMark();
  if (wrapWidth_ > 0) {
    column_ += columns;
    if (column_ > wrapWidth_) {
      Break();
      column_ = columns;
    }
  }
  Write(units, count);
  endsWithLineEnd_ = false;
  atStart_ = false;
}

// `count` pieces of one unit and one column each, as Piece would place them
// one by one.
template <typename Form>
void UnicodeEngine<Form>::PlainPieces(const Unit* units, std::size_t count) noexcept {
  if (count == 0) return;
  if (std::exchange(quoteMarkDue_, false)) WriteQuoteMark();
  endsWithLineEnd_ = false;
  atStart_ = false;
  if (wrapWidth_ <= 0) {
    Write(units, count);
    return;
  }
  while (count != 0) {
    if (column_ >= wrapWidth_) {
      Break();
      column_ = 0;
    }
    const auto taken = static_cast<std::size_t>(std::min<std::int64_t>(wrapWidth_ - column_, static_cast<std::int64_t>(count)));
    Write(units, taken);
    column_ += static_cast<std::int64_t>(taken);
    units += taken;
    count -= taken;
  }
}

template <typename Form>
void UnicodeEngine<Form>::LineEnd(const Unit* units, std::size_t count) noexcept {
  if (quoteMarkDue_) WriteQuoteMark();
  Write(units, count);
  column_ = 0;
  quoteMarkDue_ = true;
  endsWithLineEnd_ = true;
  atStart_ = false;
}

template <typename Form>
void UnicodeEngine<Form>::Break() noexcept {
  static constexpr Unit kCrLf[] = {Unit{'\r'}, Unit{'\n'}};
  if (breakWithCrLf_) {
    Write(kCrLf, 2);
  } else {
    Write(kCrLf + 1, 1);
  }
  WriteQuoteMark();
}

template <typename Form>
void UnicodeEngine<Form>::Write(const Unit* units, std::size_t count) noexcept {
  if (count > kOutputUnits - outputLength_) {
    Flush();
    if (count > kOutputUnits) {
      sink_.Put(View(units, count));
      return;
    }
  }
  constexpr std::size_t kFew = 8;
  if (count <= kFew) {
    unicode_engine::CopyFew(units, count, output_.data() + outputLength_);
  } else {
    std::char_traits<Unit>::copy(output_.data() + outputLength_, units, count);
  }
  outputLength_ += count;
}

template <typename Form>
void UnicodeEngine<Form>::Flush() noexcept {
  if (outputLength_ == 0) return;
  sink_.Put(View(output_.data(), outputLength_));
  outputLength_ = 0;
}

}  // namespace zanfo
