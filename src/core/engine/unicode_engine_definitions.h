// The engine for Unicode text, for the one file of each form to
// instantiate: a program takes in only the forms it uses.
#pragma once

#include "core/engine/unicode_engine.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/codepage/character_classes.h"
#include "core/codepage/code_page.h"
#include "core/codepage/kana_characters.h"
#include "core/fill/character_line.h"
#include "core/fill/cluster_traits.h"
#include "core/scan/byte_scan.h"
#include "core/scan/printable_ascii.h"
#include "core/unicode/character_properties.h"

namespace zanfo {

namespace unicode_engine {

constexpr char32_t kByteOrderMark = 0xFEFF;

// A printable ASCII character always ends the cluster before it when it
// follows another one, and it is never part of an emoji sequence.
constexpr unicode::CharacterProperties kPrintableAscii{unicode::GraphemeClass::kOther, false,
                                                       unicode::EastAsianWidth::kNarrow};
constexpr unicode::CharacterProperties kControl{unicode::GraphemeClass::kControl, false,
                                                unicode::EastAsianWidth::kNeutral};

// What the fill reads of each ASCII character, from tables rather than
// comparisons: a line read at once reads long runs of them.
inline constexpr auto kAsciiTraits = [] {
  std::array<std::uint8_t, 0x80> traits{};
  for (char32_t c = 0; c < traits.size(); ++c) traits[c] = fill::AsciiTraits(c);
  return traits;
}();
inline constexpr auto kPlainWordCharacters = [] {
  std::array<bool, 0x80> plain{};
  for (char32_t c = 0; c < plain.size(); ++c) plain[c] = fill::IsPlainWordCharacter(c);
  return plain;
}();

// One character read from the text: what it is and how many units it
// takes. A sequence that is no character takes its units all the same: a
// byte in UTF-8, a byte or two in the code page. Small enough to come back
// in a register.
struct Read {
  char32_t codePoint;
  std::uint8_t units;
  bool character;
};

template <typename Form>
inline Read ReadCharacter(const typename Form::Unit* at, const typename Form::Unit* end) noexcept {
  const unicode::Decoded decoded = Form::Decode(at, end);
  if (decoded.units == 0) return {unicode::kReplacementCharacter, 1, false};
  return {decoded.codePoint, static_cast<std::uint8_t>(decoded.units), true};
}

// The character of units that hold the code page's bytes, one a unit: a
// lead byte pairs with the byte after it, unless that is NUL, or the CR of a
// CR LF, which ends the line wherever it stands, or there is none; the pair
// stands for what the code page says.
template <typename Unit>
inline Read ReadCodePageCharacter(const Unit* at, const Unit* end, CodePageMap& map) noexcept {
  const auto lead = static_cast<std::uint8_t>(*at);
  const bool beforeCrLf = end - at >= 3 && at[1] == Unit{'\r'} && at[2] == Unit{'\n'};
  const bool pairs = map.leadBytes()[lead] && end - at >= 2 && at[1] != Unit{0} && !beforeCrLf;
  const CodePageChar character =
      pairs ? CodePageChar{static_cast<std::uint16_t>(lead << 8 | static_cast<std::uint8_t>(at[1])), 2}
            : CodePageChar{lead, 1};
  const std::optional<char32_t> c = map.Decode(character);
  return {c.value_or(unicode::kReplacementCharacter), character.length, c.has_value()};
}

// Whether the units from `at` to `end`, which `read` read, begin a character
// that units after `end` may complete.
inline bool CutShort(const char* at, const char* end, const Read& read, unicode::Utf8) noexcept {
  if (read.character) return false;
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

inline bool CutShort(const char16_t* at, const char16_t* end, const Read&, unicode::Utf16) noexcept {
  constexpr char16_t kFirstHighSurrogate = 0xD800;
  constexpr char16_t kFirstLowSurrogate = 0xDC00;
  return end - at == 1 && *at >= kFirstHighSurrogate && *at < kFirstLowSurrogate;
}

// In the code page's bytes, a lead byte waits for its trail byte, and a
// lead byte before CR for the byte after that.
template <typename Unit>
bool CodePageCutShort(const Unit* at, const Unit* end, const CodePageMap& map) noexcept {
  if (!map.leadBytes()[static_cast<std::uint8_t>(*at)]) return false;
  return end - at == 1 || (end - at == 2 && at[1] == Unit{'\r'});
}

// Where the line that begins at `at` ends: at its LF, or its CR LF where
// only that ends a line; null when the units up to `end` do not end it.
template <typename Unit>
const Unit* FindLineEnd(const Unit* at, const Unit* end, LineEnds lineEnds) noexcept {
  for (const Unit* lf = at; lf != end; ++lf) {
    if constexpr (std::is_same_v<Unit, char>) {
      lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<std::size_t>(end - lf)));
      if (lf == nullptr) return nullptr;
    } else if (*lf != Unit{'\n'}) {
      continue;
    }
    if (lineEnds == LineEnds::kLfOrCrLf) return lf > at && lf[-1] == Unit{'\r'} ? lf - 1 : lf;
    if (lf > at && lf[-1] == Unit{'\r'}) return lf - 1;
  }
  return nullptr;
}

// Where the next character from `at` that may be a half-width katakana
// begins: in UTF-8 at a byte EF, which is never inside a character, found by
// memchr; in UTF-16 at a unit from U+FF61 to U+FF9F.
template <typename Unit>
const Unit* NextPossibleKana(const Unit* at, const Unit* end) noexcept {
  if constexpr (std::is_same_v<Unit, char>) {
    const void* const found = std::memchr(at, 0xEF, static_cast<std::size_t>(end - at));
    return found != nullptr ? static_cast<const Unit*>(found) : end;
  } else {
    return std::find_if(at, end, [](Unit unit) { return unit >= 0xFF61 && unit <= 0xFF9F; });
  }
}

// Whether the units hold a character that the fill widens, a tab, or one that
// the kana conversion may change: half-width katakana, U+FF61 to U+FF9F,
// which UTF-8 writes from EF BD A1 to EF BE 9F.
template <typename Unit>
bool HoldsChanging(const Unit* at, const Unit* end, bool tabs, bool kana) noexcept {
  if (tabs && std::find(at, end, Unit{'\t'}) != end) return true;
  if (!kana) return false;
  for (const Unit* found = NextPossibleKana(at, end); found != end; found = NextPossibleKana(found + 1, end)) {
    if constexpr (!std::is_same_v<Unit, char>) return true;
    if (end - found > 1 && (found[1] == '\xBD' || found[1] == '\xBE')) return true;
  }
  return false;
}

// Writes the units from `at` to `end` to `out` with their half-width katakana
// converted, as the engine converts them a character at a time: a kana with
// the sound mark after it becomes one character. What lies between them is
// copied as it stands. Gives the units written, which are never more than
// were read.
template <typename Form>
std::size_t ConvertKana(const typename Form::Unit* at, const typename Form::Unit* end,
                        typename Form::Unit* out) noexcept {
  typename Form::Unit* const begin = out;
  while (at != end) {
    const typename Form::Unit* const kana = NextPossibleKana(at, end);
    out = std::copy(at, kana, out);
    at = kana;
    if (at == end) break;
    const Read read = ReadCharacter<Form>(at, end);
    if (!read.character || !IsHalfwidthKanaCharacter(read.codePoint)) {
      out = std::copy_n(at, read.units, out);
      at += read.units;
      continue;
    }
    at += read.units;
    const Read next = at == end ? Read{} : ReadCharacter<Form>(at, end);
    const char32_t combined = next.character ? CombinedKanaCharacter(read.codePoint, next.codePoint) : 0;
    if (combined != 0) at += next.units;
    out = Form::Encode(combined != 0 ? combined : FullwidthKanaCharacter(read.codePoint), out);
  }
  return static_cast<std::size_t>(out - begin);
}

// The columns of `c`, whose record is `record`, in a line read at once:
// `heldWidth` where the code page holds it, else as wide as it looks; 0 when
// it is no cluster of its own.
inline int WidthAlone(char32_t c, std::uint8_t record, int heldWidth) noexcept {
  const unicode::CharacterProperties properties = unicode::PropertiesOfRecord(record);
  if (properties.grapheme() != unicode::GraphemeClass::kOther) return 0;
  if (heldWidth != 0) return heldWidth;
  unicode::ClusterWidth looks;
  looks.Add(c, properties);
  return looks.columns();
}

// How many columns the quote mark takes in front of a line, for the tab
// stops that count from the start of the line.
template <typename Form>
int QuoteMarkColumns(std::basic_string_view<typename Form::Unit> quoteMark, CodePageMap& map,
                     bool codePageUnits) noexcept {
  if (codePageUnits) return static_cast<int>(quoteMark.size());
  int columns = 0;
  for (const typename Form::Unit* at = quoteMark.data(); at != quoteMark.data() + quoteMark.size();) {
    const Read read = ReadCharacter<Form>(at, quoteMark.data() + quoteMark.size());
    const unicode::CharacterProperties properties = unicode::PropertiesOf(read.codePoint);
    const int held = map.HeldWidth(read.codePoint);
    const unicode::EastAsianWidth width = properties.eastAsianWidth();
    const bool wide = width == unicode::EastAsianWidth::kWide || width == unicode::EastAsianWidth::kFullwidth;
    const bool joins = properties.grapheme() == unicode::GraphemeClass::kExtend ||
                       properties.grapheme() == unicode::GraphemeClass::kZwj;
    columns += held != 0 ? held : wide ? 2 : joins ? 0 : 1;
    at += read.units;
  }
  return columns;
}

}  // namespace unicode_engine

template <typename Form>
UnicodeEngine<Form>::UnicodeEngine(const EngineSettings& settings, View quoteMark, LineRules rules, CodePageMap& map,
                                   Sink<Unit>& sink, TextUnits units) noexcept
    : rules_(rules),
      map_(map),
      codePageUnits_(units == TextUnits::kCodePageBytes),
      // The code page's bytes come converted, by the byte stage before.
      convertKana_(settings.convertKana && !codePageUnits_),
      lines_(quoteMark, rules, settings.wrapWidth, sink) {
  for (char32_t c = 0; c < asciiRecords_.size(); ++c) asciiRecords_[c] = unicode::RecordNumberOf(c);
  if (settings.fillsLines()) {
    filler_.emplace(settings, quoteMark, unicode_engine::QuoteMarkColumns<Form>(quoteMark, map, codePageUnits_),
                    lines_);
  }
  // A character is no wider than its units in UTF-8 and in the code page's
  // bytes, and than twice its units in UTF-16. Joined lines are filled anew,
  // however narrow.
  constexpr std::ptrdiff_t kColumnsPerUnit = std::is_same_v<Unit, char16_t> ? 2 : 1;
  if (!settings.wrapWidth) {
    wholeLineUnits_ = std::numeric_limits<std::ptrdiff_t>::max();
  } else if (!settings.fill.paragraphReflow) {
    wholeLineUnits_ = *settings.wrapWidth / (codePageUnits_ ? 1 : kColumnsPerUnit);
  }
}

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
  if (filler_) filler_->EndLine({});
  lines_.Finish();
}

template <typename Form>
std::size_t UnicodeEngine<Form>::Walk(const Unit* at, const Unit* end, bool final) noexcept {
  using scan::IsPrintableAscii;
  while (at != end) {
    // Long texts come as UTF-8, through the filter; the UTF-16 of the
    // clipboard is a few KiB, which no shortcut pays for, and which fuzz_fill
    // and fuzz_unicode fill the slow way to check the shortcuts against.
    if constexpr (std::is_same_v<Unit, char>) {
      if (lineStart_) {
        if (const Unit* const lineEnd = unicode_engine::FindLineEnd(at, end, rules_.lineEnds)) {
          const Unit* next = WholeLine(at, lineEnd);
          if (next == nullptr) next = LineAtOnce(at, lineEnd);
          if (next != nullptr) {
            at = next;
            continue;
          }
        }
        lineStart_ = false;
      }
    }
    if (afterPrintableAscii_ && map_.asciiIsPlain() && IsPrintableAscii(*at)) {
      at = WalkPrintableAscii(at, end);
      continue;
    }
    const unicode_engine::Read read = codePageUnits_ ? unicode_engine::ReadCodePageCharacter(at, end, map_)
                                                     : unicode_engine::ReadCharacter<Form>(at, end);
    const bool cutShort = codePageUnits_ ? unicode_engine::CodePageCutShort(at, end, map_)
                                         : unicode_engine::CutShort(at, end, read, Form{});
    if (!final && cutShort) return static_cast<std::size_t>(end - at);
    if (read.character) {
      Character(read.codePoint, at, read.units);
    } else {
      NotACharacter(at, read.units);
    }
    at += read.units;
  }
  return 0;
}

// A line that is no wider than its units, and that nothing in it changes or
// widens, goes whole, with its line end at `lineEnd`, when it is narrow
// enough to need no break: no cluster is gathered and no place to break is
// sought. Gives where the next line begins, or null.
template <typename Form>
const typename Form::Unit* UnicodeEngine<Form>::WholeLine(const Unit* at, const Unit* lineEnd) noexcept {
  if (lineEnd - at > wholeLineUnits_) return nullptr;
  if (unicode_engine::HoldsChanging(at, lineEnd, filler_.has_value(), convertKana_)) return nullptr;
  lines_.Text(at, static_cast<std::size_t>(lineEnd - at));
  const std::size_t endUnits = *lineEnd == Unit{'\r'} ? 2 : 1;
  lines_.LineEnd(lineEnd, endUnits);
  return lineEnd + endUnits;
}

// A line whose every character is a cluster of its own is read at once, each
// character decoded and looked up once, printable ASCII a run at a time,
// half-width katakana converted first, and wrapped or filled whole (the
// filler's TakeLine): no cluster is gathered. A line with a tab, a control,
// a character that joins a cluster, U+3000 or a byte that is no character
// goes cluster by cluster. Gives where the next line begins, or null.
template <typename Form>
const typename Form::Unit* UnicodeEngine<Form>::LineAtOnce(const Unit* at, const Unit* lineEnd) noexcept {
  if constexpr (std::is_same_v<Unit, char>) {
    if ((filler_ && !filler_->TakesLines()) || !ReadLine(at, lineEnd)) return nullptr;
    const fill::CharacterLine<Unit>& line = characterLine_;
    const std::size_t endUnits = *lineEnd == Unit{'\r'} ? 2 : 1;
    if (filler_) {
      if (!filler_->TakeLine(line, {lineEnd, endUnits})) return nullptr;
    } else {
      lines_.Pieces(line.units, line.begins.data(), line.columns.data(), line.characters);
      lines_.LineEnd(lineEnd, endUnits);
    }
    return lineEnd + endUnits;
  } else {
    static_cast<void>(at);
    static_cast<void>(lineEnd);
    return nullptr;
  }
}

// Reads the line from `at` to `lineEnd` into characterLine_; false when one
// of its characters is no cluster of its own.
template <typename Form>
bool UnicodeEngine<Form>::ReadLine(const Unit* at, const Unit* lineEnd) noexcept {
  using fill::CharacterLine;
  if constexpr (std::is_same_v<Unit, char>) {
    if (lineEnd - at > static_cast<std::ptrdiff_t>(CharacterLine<Unit>::kUnits)) return false;
    CharacterLine<Unit>& line = characterLine_;
    // Converted kana are read as if the text held them.
    const Unit* text = at;
    const Unit* textEnd = lineEnd;
    if (convertKana_ && unicode_engine::HoldsChanging(at, lineEnd, false, true)) {
      text = line.text.data();
      textEnd = text + unicode_engine::ConvertKana<Form>(at, lineEnd, line.text.data());
    }
    std::size_t count = 0;
    std::uint32_t columns = 0;
    // What a character is, and its traits, only the fill asks.
    const bool fills = filler_.has_value();
    const auto add = [&](const Unit* units, char32_t c, std::uint8_t record, std::uint8_t traits, int width) {
      line.begins[count] = static_cast<std::uint16_t>(units - text);
      line.columns[count] = columns;
      if (fills) {
        line.codePoints[count] = c;
        line.records[count] = record;
        line.traits[count] = traits;
      }
      columns += static_cast<std::uint32_t>(width);
      ++count;
    };
    const bool plainAscii = map_.asciiIsPlain();
    bool plainWords = plainAscii;
    for (const Unit* units = text; units != textEnd;) {
      if (plainAscii && scan::IsPrintableAscii(*units)) {
        // A character a unit and a column: where each begins is counted, and
        // what each is only the fill reads, from tables.
        const Unit* const runEnd = scan::PrintableAsciiRunEnd(units, textEnd);
        const auto offset = static_cast<std::size_t>(units - text);
        const auto length = static_cast<std::size_t>(runEnd - units);
        for (std::size_t i = 0; i < length; ++i) {
          line.begins[count + i] = static_cast<std::uint16_t>(offset + i);
          line.columns[count + i] = columns + static_cast<std::uint32_t>(i);
        }
        if (fills) {
          for (std::size_t i = 0; i < length; ++i) {
            const auto c = static_cast<std::uint8_t>(units[i]);
            line.codePoints[count + i] = c;
            line.records[count + i] = asciiRecords_[c];
            line.traits[count + i] = unicode_engine::kAsciiTraits[c];
            plainWords &= unicode_engine::kPlainWordCharacters[c];
          }
        }
        count += length;
        columns += static_cast<std::uint32_t>(length);
        units = runEnd;
        continue;
      }
      const unicode_engine::Read read = codePageUnits_ ? unicode_engine::ReadCodePageCharacter(units, textEnd, map_)
                                                       : unicode_engine::ReadCharacter<Form>(units, textEnd);
      const char32_t c = read.codePoint;
      if (!read.character || c == U'\u3000') return false;
      plainWords = false;
      if (!fills && !codePageUnits_) {
        const int width = loneWidths_.Of(c, [&](char32_t asked) {
          return unicode_engine::WidthAlone(asked, unicode::RecordNumberOf(asked), map_.HeldWidth(asked));
        });
        if (width == 0) return false;
        add(units, c, 0, 0, width);
        units += read.units;
        continue;
      }
      const std::uint8_t record = unicode::RecordNumberOf(c);
      const int held = codePageUnits_ ? static_cast<int>(read.units) : map_.HeldWidth(c);
      const int width = unicode_engine::WidthAlone(c, record, held);
      if (width == 0) return false;
      add(units, c, record, fills ? fill::TraitsOf(c, record, 1, held != 0) : 0, width);
      units += read.units;
    }
    line.units = text;
    line.characters = count;
    line.plainWords = plainWords;
    line.begins[count] = static_cast<std::uint16_t>(textEnd - text);
    line.columns[count] = columns;
    return true;
  } else {
    static_cast<void>(at);
    static_cast<void>(lineEnd);
    return false;
  }
}

// A run of printable ASCII after printable ASCII: every character a cluster
// of its own and a piece of its own, 1 column wide. Only the last may begin
// a longer cluster.
template <typename Form>
const typename Form::Unit* UnicodeEngine<Form>::WalkPrintableAscii(const Unit* at, const Unit* end) noexcept {
  EndCluster();
  const Unit* const runEnd = scan::PrintableAsciiRunEnd(at, end);
  const auto count = static_cast<std::size_t>(runEnd - 1 - at);
  if (filler_) {
    filler_->PrintableAscii(at, count);
  } else {
    lines_.PlainPieces(at, count);
  }
  static_cast<void>(breaker_.BreaksBefore(unicode_engine::kPrintableAscii));
  const Unit last = runEnd[-1];
  cluster_.units[0] = last;
  cluster_.ends[0] = 1;
  cluster_.heldWidths[0] = 1;
  cluster_.codePoints[0] = static_cast<char32_t>(last);
  cluster_.records[0] = unicode::RecordNumberOf(static_cast<char32_t>(last));
  cluster_.heldColumns = 1;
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
  // In the code page's bytes, the character is the code page's own, as wide
  // as its bytes.
  ClusterCharacter(c, units, count, codePageUnits_ ? static_cast<int>(count) : map_.HeldWidth(c));
  afterPrintableAscii_ = scan::IsPrintableAscii(c);
  // Nothing joins the cluster of an LF: it ends here, and a line end with it.
  if (c == U'\n') EndCluster();
}

template <typename Form>
void UnicodeEngine<Form>::ConvertedCharacter(char32_t c) noexcept {
  std::array<Unit, Form::kMaxUnits> units{};
  const Unit* const end = Form::Encode(c, units.data());
  ClusterCharacter(c, units.data(), static_cast<std::size_t>(end - units.data()), map_.HeldWidth(c));
}

// A cluster longer than the room kept for one is cut: its characters go on
// in a new one, which only moves where a line may break.
template <typename Form>
void UnicodeEngine<Form>::ClusterCharacter(char32_t c, const Unit* units, std::size_t count, int heldWidth) noexcept {
  const std::uint8_t record = unicode::RecordNumberOf(c);
  const unicode::CharacterProperties properties = unicode::PropertiesOfRecord(record);
  if (breaker_.BreaksBefore(properties) || cluster_.characters == Cluster::kMaxCharacters) EndCluster();
  const std::size_t begin = cluster_.characters == 0 ? 0 : cluster_.ends[cluster_.characters - 1];
  CopyFew(units, count, cluster_.units.data() + begin);
  cluster_.ends[cluster_.characters] = static_cast<std::uint16_t>(begin + count);
  cluster_.heldWidths[cluster_.characters] = static_cast<std::uint8_t>(heldWidth);
  cluster_.codePoints[cluster_.characters] = c;
  cluster_.records[cluster_.characters] = record;
  cluster_.heldColumns += heldWidth;
  cluster_.held = cluster_.held && heldWidth != 0;
  cluster_.width.Add(c, properties);
  ++cluster_.characters;
}

template <typename Form>
void UnicodeEngine<Form>::NotACharacter(const Unit* units, std::size_t count) noexcept {
  if (const char32_t kana = std::exchange(waitingKana_, 0)) ConvertedCharacter(FullwidthKanaCharacter(kana));
  EndCluster();
  const auto end = static_cast<std::uint16_t>(count);
  const auto width = static_cast<std::uint8_t>(count);
  const char32_t replacement = unicode::kReplacementCharacter;
  const std::uint8_t record = unicode::RecordNumberOf(replacement);
  PlaceCluster({units, &end, &width, &replacement, &record, 1, true, static_cast<int>(count)});
  // Whatever follows begins a cluster of its own.
  static_cast<void>(breaker_.BreaksBefore(unicode_engine::kControl));
  afterPrintableAscii_ = false;
  atStart_ = false;
}

template <typename Form>
void UnicodeEngine<Form>::EndCluster() noexcept {
  const std::size_t characters = std::exchange(cluster_.characters, 0);
  if (characters == 0) return;
  const bool held = std::exchange(cluster_.held, true);
  const int columns = held ? cluster_.heldColumns : cluster_.width.columns();
  cluster_.width = {};
  cluster_.heldColumns = 0;
  const Unit* const units = cluster_.units.data();
  const std::size_t length = cluster_.ends[characters - 1];

  if (length == 2 && units[0] == Unit{'\r'} && units[1] == Unit{'\n'}) {
    LineEnd(units, 2);
  } else if (length == 1 && units[0] == Unit{'\n'} && rules_.lineEnds == LineEnds::kLfOrCrLf) {
    LineEnd(units, 1);
  } else if (atStart_ && characters == 1 && cluster_.codePoints[0] == unicode_engine::kByteOrderMark) {
    // A byte-order mark says how the text is written: it stays in front of
    // everything, the first quote mark too.
    lines_.Ahead(units, length);
  } else {
    PlaceCluster({units, cluster_.ends.data(), cluster_.heldWidths.data(), cluster_.codePoints.data(),
                  cluster_.records.data(), characters,
                  held, columns});
  }
  atStart_ = false;
}

template <typename Form>
void UnicodeEngine<Form>::PlaceCluster(const ClusterText<Unit>& cluster) noexcept {
  if (filler_) {
    filler_->Cluster(cluster);
  } else {
    lines_.Cluster(cluster);
  }
}

template <typename Form>
void UnicodeEngine<Form>::LineEnd(const Unit* units, std::size_t count) noexcept {
  lineStart_ = wholeLineUnits_ > 0;
  if (filler_) {
    filler_->EndLine({units, count});
  } else {
    lines_.LineEnd(units, count);
  }
}

}  // namespace zanfo
