#include "sjis/wrap_lines.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "sjis/character_classes.h"

namespace zanfo {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// Walks `text` one character at a time and tells `sink` of each line end, each
// character, and each break that falls in front of a character. Both passes of
// the wrapping use this one walk, so they agree on every break.
//
//   width 4:  | a | b | c |lead trail|        the double-byte character would
//   columns:    1   2   3   4    5            take columns 4 and 5, so a break
//                             ^ break         goes in front of it
template <typename Sink>
void WalkLines(const char* text, std::int32_t lineWidth, Sink& sink) noexcept {
  std::int64_t column = 0;
  const char* cursor = text;
  while (*cursor != '\0') {
    if (cursor[0] == kCr && cursor[1] == kLf) {
      sink.LineEnd(cursor);
      column = 0;
      cursor += 2;
      continue;
    }
    const int width = IsLeadByte(*cursor) && cursor[1] != '\0' ? 2 : 1;
    column += width;
    if (column > lineWidth) {
      sink.Break();
      column = width;
    }
    sink.Character(cursor, width);
    cursor += width;
  }
}

struct CountingSink {
  std::size_t length = 0;
  std::int32_t lineEnds = 0;
  std::size_t breaks = 0;

  void LineEnd(const char*) noexcept {
    length += 2;
    ++lineEnds;
  }
  void Break() noexcept {
    ++breaks;
    ++lineEnds;
  }
  void Character(const char*, int width) noexcept { length += static_cast<std::size_t>(width); }
};

struct WritingSink {
  char* out;

  void LineEnd(const char* bytes) noexcept {
    *out++ = bytes[0];
    *out++ = bytes[1];
  }
  void Break() noexcept {
    *out++ = kCr;
    *out++ = kLf;
  }
  void Character(const char* bytes, int width) noexcept {
    std::memcpy(out, bytes, static_cast<std::size_t>(width));
    out += width;
  }
};

}  // namespace

std::int32_t WrapLines(Text* text, std::int32_t lineWidth) noexcept {
  CountingSink count;
  WalkLines(text->get(), lineWidth, count);

  Text wrapped = AllocateText(count.length + 2 * count.breaks + 1);
  if (wrapped) {
    WritingSink writer{wrapped.get()};
    WalkLines(text->get(), lineWidth, writer);
  }
  *text = std::move(wrapped);
  return count.lineEnds;
}

}  // namespace zanfo
