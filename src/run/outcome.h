// How a run ended, for a platform that tells its user why.
#pragma once

#include <cstdint>

namespace zanfo {

enum class Outcome : std::uint8_t {
  // The quoted text took the old text's place.
  kQuoted,
  // There was no text to quote.
  kNoText,
  // The text is larger than a run takes.
  kTooLarge,
  kOutOfMemory,
  // The clipboard, or the pipe in its place, could not be opened, read or
  // written.
  kClipboardUnavailable,
  // The text is not valid in its encoding.
  kMalformed,
};

}  // namespace zanfo
