// Where the lines of a text end, which differs between the platforms.
#pragma once

#include <cstdint>

namespace zanfo {

enum class LineEnds : std::uint8_t {
  // CR LF alone ends a line, as on the Windows clipboard; a lone CR or LF is
  // a character like any other.
  kCrLf,
  // LF and CR LF both end a line, each kept as written, as in Linux text; a
  // lone CR is a character.
  kLfOrCrLf,
};

struct LineRules {
  LineEnds lineEnds = LineEnds::kCrLf;
  // A line end at the very end of the text ends its last line, as in a Unix
  // text file, instead of beginning an empty line that gets quoted too.
  bool finalLineEndEndsText = false;
};

}  // namespace zanfo
