// WrapLines at widths 1 to 300 on code pages 932, 936 and 1252. The result is
// matched against the input one character at a time: every input byte comes
// back in order, a CR LF is inserted exactly in front of each character that
// would not fit on its line (so no line is longer than the width, but for a
// double-byte character at width 1), none falls inside a double-byte
// character, and the count is the input's line ends plus the breaks.
#include <string>

#include "core/codepage/character_classes.h"
#include "core/engine/wrap_lines.h"
#include "support.h"
#include "support/code_page.h"

namespace zanfo::fuzz {
namespace {

constexpr std::string_view kCrLf = "\r\n";

struct Walk {
  std::int32_t lineEnds = 0;
  // No lead byte stands before a CR or the terminator.
  bool wellFormed = true;
};

Walk CheckWrapping(std::string_view input, std::string_view wrapped, std::int32_t width) {
  Walk walk;
  std::size_t in = 0;
  std::size_t out = 0;
  std::int64_t column = 0;
  while (in < input.size()) {
    if (input.substr(in, 2) == kCrLf) {
      Require(wrapped.substr(out, 2) == kCrLf, "a line end of the input stays",
              [&] { return "at input offset " + std::to_string(in); });
      ++walk.lineEnds;
      column = 0;
      in += 2;
      out += 2;
      continue;
    }
    const bool hasTrail = IsLeadByte(input[in]) && in + 1 < input.size();
    walk.wellFormed = walk.wellFormed && !(IsLeadByte(input[in]) && (!hasTrail || input[in + 1] == '\r'));
    const std::size_t charWidth = hasTrail ? 2 : 1;

    // A CR followed by LF in the input is a line end, so neither this
    // character nor what follows it can make a pair here: a pair is a break.
    const bool fits = column + static_cast<std::int64_t>(charWidth) <= width;
    const bool breaks = wrapped.substr(out, 2) == kCrLf;
    Require(breaks != fits,
            breaks ? "a break falls only where the character would not fit" : "no line is longer than the width",
            [&] { return "at input offset " + std::to_string(in) + ", column " + std::to_string(column); });
    if (breaks) {
      ++walk.lineEnds;
      column = 0;
      out += 2;
    }
    const std::string_view expected = input.substr(in, charWidth);
    const std::string_view actual = wrapped.substr(out, charWidth);
    Require(actual == expected, "every input byte comes back in order, double-byte characters whole",
            [&] { return "at input offset " + std::to_string(in) + "\n" + Difference(expected, actual); });
    column += static_cast<std::int64_t>(charWidth);
    in += charWidth;
    out += charWidth;
  }
  Require(out == wrapped.size(), "the result holds nothing after the last input character");
  return walk;
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const test::ScopedCodePage codePage(PickCodePage(input));
  const auto width = input.ConsumeIntegralInRange<std::int32_t>(1, 300);
  Text text = TextOf(input.ConsumeRemainingBytesAsString());
  const std::string before(text.get());

  const std::int32_t lineEnds = WrapLines(&text, width);
  Require(text != nullptr, "the wrapping hands back a text");
  const std::string_view wrapped(text.get());
  const Walk walk = CheckWrapping(before, wrapped, width);
  Require(lineEnds == walk.lineEnds, "the count is the input's line ends plus the breaks",
          [&] { return std::to_string(lineEnds) + " instead of " + std::to_string(walk.lineEnds); });
  if (walk.wellFormed) {
    Require(lineEnds == CountCrLf(wrapped), "for well-formed text the count is the CR LF in the result");
  }
}

}  // namespace zanfo::fuzz
