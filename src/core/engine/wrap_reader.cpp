#include "core/engine/wrap_reader.h"

#include <algorithm>
#include <cstring>

#include "core/codepage/character_classes.h"

namespace zanfo {

namespace {

using line_end::kCr;
using line_end::kLf;

// Whether `at` begins a character, given that `start` does and that no line
// end lies between them. The byte after one that is no lead byte always
// begins a character, be that byte a character of its own or a trail byte;
// from there on, lead bytes pair up with the byte after them.
//
//   x L L L L L ?      x is no lead byte, five lead bytes follow it: they
//     [LL][LL][L?]     make two characters and the start of a third, so the
//                      byte marked ? is a trail byte and begins nothing
bool BeginsCharacter(const char* start, const char* at) noexcept {
  const char* leadRun = at;
  while (leadRun != start && IsLeadByte(leadRun[-1])) --leadRun;
  return (at - leadRun) % 2 == 0;
}

// The width of the character that `at` begins: a lead byte directly before
// the terminator has no trail byte and is a single-byte character.
std::int64_t CharacterWidth(const char* at) noexcept { return IsLeadByte(*at) && at[1] != '\0' ? 2 : 1; }

// The first line end from `start`, which begins a character, or the
// terminator. Only a CR that begins a character and is followed by LF ends a
// line; `sink` hears of one that does not begin a character. The library
// finds the next CR many bytes at a time.
template <typename Sink>
const char* NextLineEnd(const char* start, Sink& sink) noexcept {
  for (;;) {
    const char* cr = std::strchr(start, kCr);
    if (cr == nullptr) return start + std::strlen(start);
    if (!BeginsCharacter(start, cr)) {
      if (cr[1] == kLf) sink.CrLfInCharacter(cr);
      start = cr + 1;
    } else if (cr[1] == kLf) {
      return cr;
    } else {
      // Where CR is a lead byte, its trail byte may be another CR.
      if (CharacterWidth(cr) == 2 && cr[1] == kCr && cr[2] == kLf) sink.CrLfInCharacter(cr + 1);
      start = cr + CharacterWidth(cr);
    }
  }
}

// Tells `sink` of the breaks in the line from `begin` to `lineEnd`. A break
// falls in front of the character that holds the first byte past the width:
//
//   width 4:  | a | b | c |lead trail|        the double-byte character would
//   columns:    1   2   3   4    5            take columns 4 and 5, so the
//                             ^ break         break goes in front of it
//
// The character after a break begins the new line, even where it is wider
// than the width.
template <typename Sink>
void WrapLine(const char* begin, const char* lineEnd, std::int64_t width, Sink& sink) noexcept {
  std::int64_t column = 0;
  const char* cursor = begin;
  // `room` is how many bytes from `cursor` on still fit on the current line.
  for (std::int64_t room = width; lineEnd - cursor > room; room = std::max<std::int64_t>(width - column, 0)) {
    const char* pastWidth = cursor + room;
    const char* at = BeginsCharacter(cursor, pastWidth) ? pastWidth : pastWidth - 1;
    sink.Break(at);
    column = CharacterWidth(at);
    cursor = at + column;
  }
}

// Walks `text` line by line and tells `sink` of each line end and of each
// break, in their order; gives the terminator.
template <typename Sink>
const char* WalkLines(const char* text, std::int32_t lineWidth, Sink& sink) noexcept {
  for (const char* line = text;;) {
    const char* lineEnd = NextLineEnd(line, sink);
    WrapLine(line, lineEnd, lineWidth, sink);
    if (*lineEnd == '\0') return lineEnd;
    sink.LineEnd(lineEnd);
    line = lineEnd + 2;
  }
}

// Tells a WrapReader.
struct ReaderSink {
  WrapReader& reader;

  void LineEnd(const char* at) noexcept { reader.LineEnd(at); }
  void Break(const char* at) noexcept { reader.Break(at); }
  void CrLfInCharacter(const char* at) noexcept { reader.CrLfInCharacter(at); }
};

}  // namespace

const char* ReadWrapping(const char* text, std::int32_t lineWidth, WrapReader& reader) noexcept {
  ReaderSink sink{reader};
  return WalkLines(text, lineWidth, sink);
}

}  // namespace zanfo
