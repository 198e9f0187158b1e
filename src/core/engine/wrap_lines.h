// Line wrapping at a byte width that never splits a double-byte character.
#pragma once

#include <cstdint>

#include "core/text/text.h"

namespace zanfo {

// Replaces `*text` with a copy in which a CR LF stands before every character
// that would otherwise end past `lineWidth` bytes (always greater than 0).
// Returns the number of line ends the walk found plus the breaks it inserted.
// `*text` is empty afterwards when the new buffer cannot be had.
//
// A lead byte directly before the terminator has no trail byte; it is taken
// as a single-byte character.
std::int32_t WrapLines(Text* text, std::int32_t lineWidth) noexcept;

// What the wrapping finds on its way through a text, for a caller that puts
// the wrapped text together itself.
class WrapReader {
 public:
  // A line end of the text: the CR LF at `at`.
  virtual void LineEnd(const char* at) noexcept = 0;
  // A break in front of the character at `at`.
  virtual void Break(const char* at) noexcept = 0;
  // A CR at `at` that is the trail byte of a double-byte character and has an
  // LF after it: no line end for the wrapping, but one for a search of bytes.
  virtual void CrLfInCharacter(const char* at) noexcept = 0;

 protected:
  WrapReader() = default;
  WrapReader(const WrapReader&) = default;
  WrapReader& operator=(const WrapReader&) = default;
  ~WrapReader() = default;
};

// Walks `text` as WrapLines does and tells `reader` of the line ends, the
// breaks and the CR LF inside characters, in their order; gives the
// terminator.
const char* ReadWrapping(const char* text, std::int32_t lineWidth, WrapReader& reader) noexcept;

}  // namespace zanfo
