// The wrapping of a whole text, told as it goes, for a caller that puts the
// wrapped text together itself: the run over Unicode text reads its byte
// text back this way. It wraps with the lead bytes in use (IsLeadByte).
#pragma once

#include <cstdint>

namespace zanfo {

// What the wrapping finds on its way through a text.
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
