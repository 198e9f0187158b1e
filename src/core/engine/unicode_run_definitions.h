// The run over Unicode text, for the one file of each form to instantiate:
// a program takes in only the forms it uses.
#pragma once

#include "core/engine/unicode_run.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "core/scan/byte_scan.h"
#include "core/engine/halfwidth_kana.h"
#include "core/engine/wrap_reader.h"
#include "core/unicode/character_properties.h"
#include "core/unicode/cluster_width.h"
#include "core/unicode/grapheme_break.h"
#include "core/unicode/utf.h"

namespace zanfo {

// Each file that includes this one gets its own copy of these helpers.
namespace {

using line_end::kCr;
using line_end::kLf;

constexpr unsigned kAsciiEnd = 0x80;

// A printable ASCII character always ends the cluster before it when it
// follows another one, and it is never part of an emoji sequence.
template <typename Unit>
bool IsPrintableAscii(Unit unit) noexcept {
  return unit >= 0x20 && unit < 0x7F;
}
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

// Where the run of ASCII bytes from `at` ends that the byte text holds as
// the text did: all but CR, which may begin a line end.
const char* AsciiRunEnd(const char* at, const char* end) noexcept {
  constexpr std::uint8_t kFirstAfterCr = 0x0E;
  for (;;) {
    at = scan::FindByteOutside(at, end, kFirstAfterCr, 0x7F);
    if (at == end || static_cast<std::uint8_t>(*at) >= kFirstAfterCr || *at == kCr) return at;
    ++at;
  }
}

constexpr unicode::CharacterProperties kPrintableAscii{unicode::GraphemeClass::kOther, false,
                                                       unicode::EastAsianWidth::kNarrow};

std::uint8_t ByteAt(const char* at) noexcept { return static_cast<std::uint8_t>(*at); }

// Where the quoted text goes: it is counted, and written too when there is
// room for it. One kind of output serves both walks, which keeps the Windows
// program small.
template <typename Form>
struct UnitOutput {
  using Unit = typename Form::Unit;

  // Null while the text is only counted.
  Unit* out = nullptr;
  std::size_t length = 0;

  void Append(const Unit* units, std::size_t count) noexcept {
    length += count;
    if (out == nullptr) return;
    std::char_traits<Unit>::copy(out, units, count);
    out += count;
  }
  void AppendAscii(const char* bytes, std::size_t count) noexcept {
    length += count;
    if (out == nullptr) return;
    for (std::size_t i = 0; i < count; ++i) *out++ = static_cast<Unit>(bytes[i]);
  }
  void AppendCharacter(char32_t c) noexcept {
    std::array<Unit, Form::kMaxUnits> units;
    Unit* const first = out != nullptr ? out : units.data();
    Unit* const last = Form::Encode(c, first);
    length += static_cast<std::size_t>(last - first);
    if (out != nullptr) out = last;
  }
};

}  // namespace

template <typename Form>
std::optional<Outcome> UnicodeRun<Form>::Transform(const QuoteSettings& settings) noexcept {
  if (text_.size() > kMaxTextSize) return Outcome::kTooLarge;
  if (const std::optional<Outcome> ended = Encode()) return ended;
  if (byteLength_ > kMaxTextSize) return Outcome::kTooLarge;
  lineWidth_ = settings.lineWidth;
  if (settings.kanaFlag != 1) return std::nullopt;
  // The wide stand-in may need a lead byte of its own.
  Text converted;
  ConvertHalfwidthKana(converted, bytes_.get(), map_.leadBytes());
  bytes_ = std::move(converted);
  if (!bytes_) return Outcome::kOutOfMemory;
  return std::nullopt;
}

// Each character goes into the byte text as soon as it is read, as the code
// page writes it; when a character of the cluster turns out to be foreign,
// the cluster's bytes are taken back and its stand-in written once the
// cluster ends.
template <typename Form>
std::optional<Outcome> UnicodeRun<Form>::Encode() noexcept {
  // Every code unit gives at most two bytes: a held character takes at
  // least one unit, an LF read as CR LF takes one, and a stand-in takes the
  // place of at least one.
  bytes_ = AllocateText(2 * text_.size() + 1);
  if (!bytes_) return Outcome::kOutOfMemory;

  const Unit* const begin = text_.data();
  const Unit* const end = begin + text_.size();
  char* out = bytes_.get();
  unicode::GraphemeBreaker breaker;
  const Unit* cluster = begin;
  char* clusterOut = out;
  bool foreign = false;
  bool afterPrintableAscii = false;
  const auto endCluster = [&](const Unit* at) { return !foreign || AddForeign(cluster, at, out); };

  for (const Unit* at = begin; at != end;) {
    if (afterPrintableAscii && map_.asciiIsPlain() && IsPrintableAscii(*at)) {
      // A run of printable ASCII: every character a cluster of its own, and
      // its own byte. Only the last may begin a longer cluster.
      if (!endCluster(at)) return Outcome::kOutOfMemory;
      const Unit* runEnd = PrintableAsciiRunEnd(at, end);
      for (const Unit* ascii = at; ascii != runEnd; ++ascii) *out++ = static_cast<char>(*ascii);
      static_cast<void>(breaker.BreaksBefore(kPrintableAscii));
      cluster = runEnd - 1;
      clusterOut = out - 1;
      foreign = false;
      at = runEnd;
      continue;
    }
    const unicode::Decoded decoded = Form::Decode(at, end);
    if (decoded.units == 0) {
      malformedAt_ = static_cast<std::size_t>(at - begin);
      return Outcome::kMalformed;
    }
    const ByteForm form = map_.Encode(decoded.codePoint);
    if (breaker.BreaksBefore(form.properties)) {
      if (!endCluster(at)) return Outcome::kOutOfMemory;
      cluster = at;
      clusterOut = out;
      foreign = false;
    }
    if (!foreign) {
      if (form.kind == ByteForm::Kind::kHeld) {
        out = WriteHeld(decoded.codePoint, form.character, out);
      } else {
        foreign = true;
        out = clusterOut;
      }
    }
    afterPrintableAscii = IsPrintableAscii(decoded.codePoint);
    at += decoded.units;
  }
  if (!endCluster(end)) return Outcome::kOutOfMemory;
  // Bytes of a cluster taken back may still stand past the end.
  *out = '\0';
  byteLength_ = static_cast<std::size_t>(out - bytes_.get());
  return std::nullopt;
}

template <typename Form>
char* UnicodeRun<Form>::WriteHeld(char32_t c, CodePageChar character, char* out) const noexcept {
  if (lineEnds_ == LineEnds::kLf && c == U'\n') *out++ = kCr;
  if (character.length == 2) *out++ = static_cast<char>(character.code >> 8);
  *out++ = static_cast<char>(character.code & 0xFF);
  return out;
}

// Writes the stand-in of the foreign cluster from `begin` to `end` and keeps
// its place. A character that the code page holds under a stand-in's bytes
// keeps the width of those bytes, as it would have in a byte text.
template <typename Form>
bool UnicodeRun<Form>::AddForeign(const Unit* begin, const Unit* end, char*& out) noexcept {
  const unicode::Decoded first = Form::Decode(begin, end);
  int columns = 0;
  if (const ByteForm form = map_.Encode(first.codePoint);
      begin + first.units == end && form.kind == ByteForm::Kind::kLikeStandIn) {
    columns = form.character.length;
  } else {
    unicode::ClusterWidth width;
    for (const Unit* at = begin; at != end;) {
      const unicode::Decoded decoded = Form::Decode(at, end);
      width.Add(decoded.codePoint, unicode::PropertiesOf(decoded.codePoint));
      at += decoded.units;
    }
    columns = width.columns();
  }
  if (columns == 2) {
    *out++ = map_.wideStandIn()[0];
    *out++ = map_.wideStandIn()[1];
  } else {
    *out++ = map_.narrowStandIn();
  }
  return foreign_.Add({static_cast<std::uint32_t>(begin - text_.data()), static_cast<std::uint32_t>(end - begin)});
}

// Reads the byte text back as the wrapping goes through it: the characters
// between one line end or break and the next, each a stand-in for its
// cluster or what the code page says it is, and at each line end or break a
// line end of the text's kind and the quote mark.
template <typename Form, typename Output>
class Reading final : public WrapReader {
 public:
  using Unit = typename Form::Unit;

  Reading(CodePageMap& map, std::basic_string_view<Unit> text, const ForeignClusters& foreign,
          std::basic_string_view<Unit> quoteMark, LineEnds lineEnds, const char* bytes, Output& output) noexcept
      : map_(map), text_(text), foreign_(foreign), quoteMark_(quoteMark), lineEnds_(lineEnds), unread_(bytes),
        output_(output) {
    output_.Append(quoteMark_.data(), quoteMark_.size());
  }

  void LineEnd(const char* at) noexcept override {
    Read(at);
    NewLine();
    unread_ = at + 2;
  }
  void Break(const char* at) noexcept override {
    Read(at);
    NewLine();
  }
  // The byte text holds whole characters alone: none ends in a CR.
  void CrLfInCharacter(const char*) noexcept override {}

  // Reads the rest, up to `end`.
  void Finish(const char* end) noexcept { Read(end); }

 private:
  void NewLine() noexcept {
    static constexpr char kCrLf[] = {kCr, kLf};
    if (lineEnds_ == LineEnds::kLf) {
      output_.AppendAscii(kCrLf + 1, 1);
    } else {
      output_.AppendAscii(kCrLf, 2);
    }
    output_.Append(quoteMark_.data(), quoteMark_.size());
  }

  // Reads the characters from where the last read stopped up to `end`.
  void Read(const char* end) noexcept {
    const char* at = unread_;
    while (at != end) {
      const std::uint8_t byte = ByteAt(at);
      if (map_.asciiIsPlain() && byte < kAsciiEnd && *at != kCr) {
        const char* runEnd = AsciiRunEnd(at, end);
        output_.AppendAscii(at, static_cast<std::size_t>(runEnd - at));
        at = runEnd;
      } else if (map_.leadBytes()[byte] && at + 1 != end) {
        if (at[0] == map_.wideStandIn()[0] && at[1] == map_.wideStandIn()[1]) {
          Foreign();
        } else {
          Decoded({static_cast<std::uint16_t>(byte << 8 | ByteAt(at + 1)), 2});
        }
        at += 2;
      } else {
        if (*at == map_.narrowStandIn()) {
          Foreign();
        } else {
          Decoded({byte, 1});
        }
        ++at;
      }
    }
    unread_ = end;
  }

  void Foreign() noexcept {
    const ForeignClusters::Cluster& cluster = foreign_[nextForeign_++];
    output_.Append(text_.data() + cluster.offset, cluster.length);
  }
  void Decoded(CodePageChar character) noexcept {
    output_.AppendCharacter(map_.Decode(character).value_or(unicode::kReplacementCharacter));
  }

  CodePageMap& map_;
  std::basic_string_view<Unit> text_;
  const ForeignClusters& foreign_;
  std::basic_string_view<Unit> quoteMark_;
  LineEnds lineEnds_;
  const char* unread_;
  Output& output_;
  std::size_t nextForeign_ = 0;
};

// A width no line of a text the run takes reaches: the wrapping then only
// finds the line ends.
constexpr std::int32_t kNoWrapping = std::numeric_limits<std::int32_t>::max();

template <typename Form>
template <typename Output>
void UnicodeRun<Form>::ReadBack(Output& output) noexcept {
  const LeadBytesInUse leadBytes(map_.leadBytes());
  Reading<Form, Output> reading(map_, text_, foreign_, quoteMark_, lineEnds_, bytes_.get(), output);
  reading.Finish(ReadWrapping(bytes_.get(), lineWidth_ > 0 ? lineWidth_ : kNoWrapping, reading));
}

template <typename Form>
std::size_t UnicodeRun<Form>::QuotedLength() noexcept {
  UnitOutput<Form> counter;
  ReadBack(counter);
  return counter.length;
}

template <typename Form>
void UnicodeRun<Form>::WriteQuoted(Unit* out) noexcept {
  UnitOutput<Form> writer{out};
  ReadBack(writer);
  *writer.out = Unit{};
}

template <typename Form>
typename Form::Unit* DecodeCodePageText(CodePageMap& map, const char* bytes, typename Form::Unit* out) noexcept {
  for (const char* at = bytes; *at != '\0';) {
    const CodePageChar character = CharacterAt(at);
    out = Form::Encode(map.Decode(character).value_or(unicode::kReplacementCharacter), out);
    at += character.length;
  }
  return out;
}

}  // namespace zanfo
