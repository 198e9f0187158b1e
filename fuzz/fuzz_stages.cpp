// The kana, wrap and quote stages one after the other, as a run strings them
// together, on code pages 932, 936 and 1252, fed any bytes, NUL included, in
// pieces chosen by the input: they give what the reference transforms give
// on the whole text, byte for byte, and count the same line ends.
#include "core/codepage/character_classes.h"
#include "support.h"
#include "support/stage_chain.h"

namespace zanfo::fuzz {

void TestOneInput(FuzzedDataProvider& input) {
  test::ChainSettings settings;
  settings.leadBytes = LeadBytesOf(PickCodePage(input), nullptr);
  settings.convertsKana = input.ConsumeBool();
  settings.lineWidth = input.ConsumeIntegralInRange<std::int32_t>(0, 100);
  const std::string quoteMark = input.ConsumeRandomLengthString(8);
  settings.quoteMark = quoteMark;
  const std::vector<std::size_t> pieces = ConsumePieces(input);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const test::ChainResult expected = test::RunReference(text, settings);
  const test::ChainResult actual = test::RunStages(text, pieces, settings);
  Require(actual.quoted == expected.quoted, "the stages fed in pieces give the whole text's result",
          [&] { return Difference(expected.quoted, actual.quoted); });
  Require(actual.wrapLineEnds == expected.wrapLineEnds, "the wrapping counts as on the whole text");
  Require(actual.quoteLineEnds == expected.quoteLineEnds, "the quoting counts as on the whole text");
}

}  // namespace zanfo::fuzz
