// WrapLines at widths 1 to 300 on code pages 932, 936 and 1252. The result is
// matched against the input one character at a time: every input byte comes
// back in order, a CR LF is inserted exactly in front of each character that
// would not fit on its line (so no line is longer than the width, but for a
// double-byte character at width 1), none falls inside a double-byte
// character, and the count is the input's line ends plus the breaks.
// WrapStage, fed the whole input, NUL bytes and all, in pieces chosen by the
// input, gives what the reference wrapping gives, and the same count.
#include <string>

#include "core/codepage/character_classes.h"
#include "core/engine/wrap_lines.h"
#include "core/engine/wrap_stage.h"
#include "reference/reference_transforms.h"
#include "support.h"
#include "support/stage_chain.h"

namespace zanfo::fuzz {
namespace {

constexpr std::string_view kCrLf = "\r\n";

struct Walk {
  std::int32_t lineEnds = 0;
  // No lead byte stands before a CR or the terminator.
  bool wellFormed = true;
};

Walk CheckWrapping(std::string_view input, std::string_view wrapped, std::int32_t width, const LeadByteSet& leadBytes) {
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
    const bool isLead = leadBytes[static_cast<std::uint8_t>(input[in])];
    const bool hasTrail = isLead && in + 1 < input.size();
    walk.wellFormed = walk.wellFormed && !(isLead && (!hasTrail || input[in + 1] == '\r'));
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
  const LeadByteSet leadBytes = LeadBytesOf(PickCodePage(input), nullptr);
  const auto width = input.ConsumeIntegralInRange<std::int32_t>(1, 300);
  const std::vector<std::size_t> pieces = ConsumePieces(input);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  Text text = TextOf(bytes);
  const std::string before(text.get());

  const std::int32_t lineEnds = WrapLines(&text, width, leadBytes);
  Require(text != nullptr, "the wrapping hands back a text");
  const std::string_view wrapped(text.get());
  const Walk walk = CheckWrapping(before, wrapped, width, leadBytes);
  Require(lineEnds == walk.lineEnds, "the count is the input's line ends plus the breaks",
          [&] { return std::to_string(lineEnds) + " instead of " + std::to_string(walk.lineEnds); });
  if (walk.wellFormed) {
    Require(lineEnds == CountCrLf(wrapped), "for well-formed text the count is the CR LF in the result");
  }

  test::StringSink streamed;
  WrapStage wrap(leadBytes, width, streamed);
  test::Feed(wrap, bytes, pieces);
  wrap.Finish();
  const reference::Wrapped expected = reference::WrapLines(bytes, width, leadBytes);
  Require(streamed.text == expected.text, "the stage fed in pieces wraps as the whole text wraps",
          [&] { return Difference(expected.text, streamed.text); });
  Require(wrap.lineEnds() == static_cast<std::size_t>(expected.lineEnds), "the stage counts as the whole text counts");
}

}  // namespace zanfo::fuzz
