// ConvertHalfwidthKana on code pages 932, 936 and 1252. The result is checked
// character by character against the source: a double-byte character and
// every byte outside the kana block come out as they were, and each kana as
// its full-width code, combined with a following sound mark wherever the
// tables hold the pair. The result is never more than twice the source.
// KanaStage, fed the whole input, NUL bytes and all, in pieces chosen by the
// input, gives what the reference conversion gives.
#include <algorithm>
#include <span>
#include <string>

#include "core/codepage/character_classes.h"
#include "core/codepage/kana_tables.h"
#include "core/engine/halfwidth_kana.h"
#include "core/engine/kana_stage.h"
#include "reference/reference_transforms.h"
#include "support.h"
#include "support/stage_chain.h"

namespace zanfo::fuzz {
namespace {

// The combined code of `kana` and the sound mark `mark`, or 0.
std::uint16_t CombinedCode(std::uint8_t kana, std::uint8_t mark) {
  const std::span<const SoundMarkEntry> table = mark == kVoicedMark       ? std::span(VoicedKanaTable)
                                                : mark == kSemivoicedMark ? std::span(SemivoicedKanaTable)
                                                                          : std::span<const SoundMarkEntry>();
  const auto entry = std::find_if(table.begin(), table.end(),
                                  [kana](const SoundMarkEntry& e) { return e.kana != 0 && e.kana == kana; });
  return entry == table.end() ? 0 : entry->code;
}

std::string CodeBytes(std::uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

void CheckConversion(std::string_view source, std::string_view result, const LeadByteSet& leadBytes) {
  Require(result.size() <= 2 * source.size(), "the result is at most twice the source");
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < source.size()) {
    const auto byte = static_cast<std::uint8_t>(source[in]);
    std::size_t consumed = 1;
    std::string expected(source.substr(in, 1));
    if (leadBytes[byte]) {
      // A lead byte before the terminator has no trail byte and stays alone.
      consumed = std::min<std::size_t>(2, source.size() - in);
      expected = std::string(source.substr(in, consumed));
    } else if (IsHalfwidthKana(byte)) {
      const auto next = static_cast<std::uint8_t>(in + 1 < source.size() ? source[in + 1] : '\0');
      const std::uint16_t combined = CombinedCode(byte, next);
      consumed = combined != 0 ? 2 : 1;
      expected = CodeBytes(combined != 0 ? combined : HalfwidthKanaTable[byte - kFirstHalfwidthKana]);
    }
    const std::string_view actual = result.substr(out, expected.size());
    Require(actual == expected, "each character converts on its own, in order",
            [&] { return "at source offset " + std::to_string(in) + "\n" + Difference(expected, actual); });
    in += consumed;
    out += expected.size();
  }
  Require(out == result.size(), "the result holds nothing after the last converted character");
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const LeadByteSet leadBytes = LeadBytesOf(PickCodePage(input), nullptr);
  const std::vector<std::size_t> pieces = ConsumePieces(input);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const Text source = TextOf(bytes);
  const std::string before(source.get());

  Text result;
  Require(ConvertHalfwidthKana(result, source.get(), leadBytes) == 0, "the conversion returns 0");
  Require(result != nullptr, "the conversion hands back a text");
  Require(before == source.get(), "the source text is left as it was");
  CheckConversion(before, result.get(), leadBytes);

  test::StringSink converted;
  KanaStage kana(leadBytes, converted);
  test::Feed(kana, bytes, pieces);
  kana.Finish();
  const std::string expected = reference::ConvertHalfwidthKana(bytes, leadBytes);
  Require(converted.text == expected, "the stage fed in pieces converts as the whole text converts",
          [&] { return Difference(expected, converted.text); });
}

}  // namespace zanfo::fuzz
