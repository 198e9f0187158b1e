// The run over Unicode text, for the one file of each form to instantiate:
// a program takes in only the forms it uses.
#pragma once

#include "run/unicode_run.h"

#include <array>
#include <optional>
#include <string>

#include "run/quoting_walk.h"
#include "run/transform_text.h"
#include "unicode/character_properties.h"
#include "unicode/cluster_width.h"
#include "unicode/grapheme_break.h"
#include "unicode/utf.h"

namespace zanfo {

// Each file that includes this one gets its own copy of these helpers.
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr unsigned kAsciiEnd = 0x80;

// A printable ASCII character always ends the cluster before it when it
// follows another one, and it is never part of an emoji sequence.
template <typename Unit>
bool IsPrintableAscii(Unit unit) noexcept {
  return unit >= 0x20 && unit < 0x7F;
}
constexpr unicode::CharacterProperties kPrintableAscii{unicode::GraphemeClass::kOther, false,
                                                       unicode::EastAsianWidth::kNarrow};

std::uint8_t ByteAt(const char* at) noexcept { return static_cast<std::uint8_t>(*at); }

// Counts the quoted text's code units.
template <typename Form>
struct CountingSink {
  using Unit = typename Form::Unit;

  std::size_t length = 0;

  void Append(const Unit*, std::size_t units) noexcept { length += units; }
  void AppendAscii(const char*, std::size_t bytes) noexcept { length += bytes; }
  void AppendCharacter(char32_t c) noexcept {
    std::array<Unit, Form::kMaxUnits> units;
    length += static_cast<std::size_t>(Form::Encode(c, units.data()) - units.data());
  }
};

// Writes the quoted text.
template <typename Form>
struct WritingSink {
  using Unit = typename Form::Unit;

  Unit* out;

  void Append(const Unit* units, std::size_t count) noexcept {
    std::char_traits<Unit>::copy(out, units, count);
    out += count;
  }
  void AppendAscii(const char* bytes, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) *out++ = static_cast<Unit>(bytes[i]);
  }
  void AppendCharacter(char32_t c) noexcept { out = Form::Encode(c, out); }
};

}  // namespace

template <typename Form>
std::optional<Outcome> UnicodeRun<Form>::Transform(const QuoteSettings& settings) noexcept {
  if (text_.size() > kMaxTextSize) return Outcome::kTooLarge;
  if (const std::optional<Outcome> ended = Encode()) return ended;
  if (byteLength_ > kMaxTextSize) return Outcome::kTooLarge;
  // The wide stand-in may need a lead byte of its own.
  const LeadBytesInUse leadBytes(map_.leadBytes());
  walk_ = {settings.lineWidth, settings.kanaFlag == 1};
  if (walk_.convertKana && !WalkConvertsKanaAsTheTransformsDo()) {
    // The conversion's codes are no characters on this code page: the
    // transforms run first, and the walk only quotes what they give.
    if (!TransformText(bytes_, settings)) return Outcome::kOutOfMemory;
    byteLength_ = std::char_traits<char>::length(bytes_.get());
    walk_ = {};
  }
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
      const Unit* runEnd = at;
      while (runEnd != end && IsPrintableAscii(*runEnd)) *out++ = static_cast<char>(*runEnd++);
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

// Reads the walked bytes back as Unicode text, in `Form`, for `Output` to
// count or write: a stand-in as the cluster it stands for, any other
// character as what the code page says it is, and the quote mark after every
// line end.
template <typename Form, typename Output>
class Reading {
 public:
  using Unit = typename Form::Unit;

  Reading(CodePageMap& map, std::basic_string_view<Unit> text, const ForeignClusters& foreign,
          std::basic_string_view<Unit> quoteMark, LineEnds lineEnds, Output& output) noexcept
      : map_(map), text_(text), foreign_(foreign), quoteMark_(quoteMark), lineEnds_(lineEnds), output_(output) {}

  void QuoteMark() noexcept { output_.Append(quoteMark_.data(), quoteMark_.size()); }

  // Not inlined into each place of the walk that calls it: the Windows
  // program has to stay small.
  [[gnu::noinline]] void Characters(const char* begin, const char* end, int width) noexcept {
    if (width == 2) {
      for (const char* at = begin; at != end; at += 2) DoubleByte(at);
      return;
    }
    for (const char* at = begin; at != end;) {
      const char* ascii = at;
      while (map_.asciiIsPlain() && ascii != end && ByteAt(ascii) < kAsciiEnd) ++ascii;
      if (ascii != at) {
        output_.AppendAscii(at, static_cast<std::size_t>(ascii - at));
        at = ascii;
        continue;
      }
      if (*at == map_.narrowStandIn()) {
        Foreign();
      } else {
        Decoded({ByteAt(at), 1});
      }
      ++at;
    }
  }
  void Kana(std::uint16_t code) noexcept { Decoded({code, 2}); }
  void LineEnd() noexcept {
    static constexpr char kCrLf[] = {kCr, kLf};
    if (lineEnds_ == LineEnds::kLf) {
      output_.AppendAscii(kCrLf + 1, 1);
    } else {
      output_.AppendAscii(kCrLf, 2);
    }
    QuoteMark();
  }
  void Break() noexcept { LineEnd(); }

 private:
  void DoubleByte(const char* at) noexcept {
    if (at[0] == map_.wideStandIn()[0] && at[1] == map_.wideStandIn()[1]) {
      Foreign();
    } else {
      Decoded({static_cast<std::uint16_t>(ByteAt(at) << 8 | ByteAt(at + 1)), 2});
    }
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
  Output& output_;
  std::size_t nextForeign_ = 0;
};

template <typename Form>
template <typename Output>
void UnicodeRun<Form>::ReadBack(Output& output) noexcept {
  const LeadBytesInUse leadBytes(map_.leadBytes());
  Reading<Form, Output> reading(map_, text_, foreign_, quoteMark_, lineEnds_, output);
  reading.QuoteMark();
  QuotingWalk walk(walk_, reading);
  // The byte text holds whole characters alone, which the walk always follows.
  static_cast<void>(walk.Walk(bytes_.get(), bytes_.get() + byteLength_));
}

template <typename Form>
std::size_t UnicodeRun<Form>::QuotedLength() noexcept {
  CountingSink<Form> counter;
  ReadBack(counter);
  return counter.length;
}

template <typename Form>
void UnicodeRun<Form>::WriteQuoted(Unit* out) noexcept {
  WritingSink<Form> writer{out};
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
