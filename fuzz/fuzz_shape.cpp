// A line held after other text, with any quote mark: its shape, read from its
// units where it is printable ASCII, is the shape that reading every
// cluster's record finds.
#include <memory>
#include <string>
#include <string_view>

#include "core/fill/line_prefix.h"
#include "core/fill/line_shape.h"
#include "support.h"
#include "support/held_text.h"

namespace zanfo::fuzz {
namespace {

// What is held of the line before: its clusters come before the line's, in
// units of other widths.
constexpr std::u32string_view kHeldBefore[] = {U"", U"é ", U"日本語", U"\t"};
// The characters the line is made of: printable ASCII, the signs the rules
// read more often than the rest, and now and then one that is not ASCII.
constexpr std::u32string_view kAscii = U" -=_*+#~|$;{}:.,!?()[]<>\"'/\\@%&^`0123456789abcdefxyzABCXYZ";
constexpr std::u32string_view kOthers = U"\t\u3000日。【】第条│é＞①・";
constexpr std::size_t kMaxCharacters = 1024;

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const std::u32string_view before = kHeldBefore[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
  const std::string quoteMark = input.ConsumeRandomLengthString(4);
  const bool bullets = input.ConsumeBool();
  std::u32string text;
  while (input.remaining_bytes() > 0 && text.size() < kMaxCharacters) {
    const auto pick = input.ConsumeIntegral<std::uint8_t>();
    const bool other = pick >= 0xF0;
    const std::u32string_view from = other ? kOthers : kAscii;
    text += from[(other ? pick - 0xF0 : pick) % from.size()];
  }

  static const auto line = std::make_unique<fill::HeldLine<char>>();
  line->Clear();
  test::HoldCharacters(*line, before);
  test::HoldCharacters(*line, text);
  const fill::LinePrefix prefix = fill::FindPrefix(*line, before.size(), std::string_view(quoteMark), true, bullets);
  Require(fill::ShapeOf(*line, prefix) == fill::ShapeOfEachCluster(*line, prefix),
          "a line's shape is the same read from its units as from its clusters");
}

}  // namespace zanfo::fuzz
