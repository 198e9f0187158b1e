// CountLines, QuotedSize and PrefixLines on any text and quote mark, with the
// smallest line count the run may pass and up to two more. The destination is
// exactly QuotedSize bytes on the heap, so a write past it is caught; PrefixLines
// must write the quoted text and its NUL and leave every other byte alone.
// QuoteStage, fed the whole input, NUL bytes and all, in pieces chosen by the
// input, quotes as the reference quoting does and counts every CR LF.
#include <algorithm>
#include <memory>
#include <string>

#include "core/engine/prefix_lines.h"
#include "core/engine/quote_stage.h"
#include "reference/reference_transforms.h"
#include "support.h"
#include "support/stage_chain.h"

namespace zanfo::fuzz {
namespace {
// Bytes that PrefixLines must not touch keep this value.
constexpr char kUntouched = '\x55';
// The longest quote mark that a settings line can hold.
constexpr std::size_t kMaxQuoteMark = 502;
}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const auto spare = input.ConsumeIntegralInRange<std::int32_t>(0, 2);
  const Text quoteMark = TextOf(input.ConsumeRandomLengthString(kMaxQuoteMark));
  const std::vector<std::size_t> pieces = ConsumePieces(input);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const Text text = TextOf(bytes);
  const std::string mark(quoteMark.get());
  const std::string lines(text.get());

  const std::int32_t pairs = CountCrLf(lines);
  Require(CountLines(text.get()) == pairs + 1, "CountLines is 1 plus the CR LF pairs");

  // The run passes at least the pairs less one: room for every quote mark written.
  const std::int32_t lineCount = std::max(0, pairs - 1 + spare);
  const std::optional<std::size_t> blockSize = QuotedSize(text.get(), quoteMark.get(), lineCount);
  const std::size_t expectedSize = lines.size() + static_cast<std::size_t>(lineCount + 2) * mark.size() + 1;
  Require(blockSize == expectedSize, "QuotedSize is the text, the line count + 2 quote marks and the NUL");

  const std::string quoted = QuotedText(lines, mark);
  Require(quoted.size() + 1 <= expectedSize, "the block holds the quoted text and its NUL");
  const auto block = std::make_unique<char[]>(expectedSize);
  std::fill_n(block.get(), expectedSize, kUntouched);
  PrefixLines(block.get(), text.get(), quoteMark.get());

  const std::string_view written(block.get(), quoted.size());
  Require(written == quoted, "PrefixLines writes the quote mark in front of every line",
          [&] { return Difference(quoted, written); });
  Require(block[quoted.size()] == '\0', "the quoted text ends with a NUL");
  Require(std::all_of(block.get() + quoted.size() + 1, block.get() + expectedSize,
                      [](char byte) { return byte == kUntouched; }),
          "PrefixLines writes nothing after the quoted text's NUL");
  Require(mark == quoteMark.get() && lines == text.get(), "the text and the quote mark are left as they were");

  test::StringSink streamed;
  QuoteStage quote(mark, streamed);
  test::Feed(quote, bytes, pieces);
  quote.Finish();
  const std::string expected = reference::PrefixLines(bytes, mark);
  Require(streamed.text == expected, "the stage fed in pieces quotes as the whole text is quoted",
          [&] { return Difference(expected, streamed.text); });
  Require(quote.lineEnds() == static_cast<std::size_t>(CountCrLf(bytes)), "the stage counts every CR LF");
  Require(quote.textLength() == bytes.size(), "the stage counts every byte of the text");
}

}  // namespace zanfo::fuzz
