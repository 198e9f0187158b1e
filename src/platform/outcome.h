// How a run ended, for a platform that tells its user why.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zanfo {

// The longest text a run takes and gives, in bytes: beyond it, after
// conversion and wrapping, the line counts could no longer be held in 32
// bits.
inline constexpr std::size_t kMaxTextSize = std::size_t{1} << 29;

enum class Outcome : std::uint8_t {
  // The quoted text took the old text's place.
  kQuoted,
  // There was no text to quote.
  kNoText,
  // The text is larger than a run takes.
  kTooLarge,
  kOutOfMemory,
  // The clipboard could not be opened, read or written.
  kClipboardUnavailable,
  // Another program changed the clipboard after the run read it: what it
  // put there stays.
  kClipboardChanged,
  // The pipe in the clipboard's place could not be read or written.
  kStreamFailed,
  // The text is not valid in its encoding.
  kMalformed,
};

}  // namespace zanfo
