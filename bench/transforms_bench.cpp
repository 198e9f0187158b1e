// Throughput of the transforms on realistic Shift-JIS text, side by side with
// a plain memory copy of the same bytes: the floor that no pass over the text
// can beat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/byte_stages.h"
#include "core/engine/engine_settings.h"
#include "core/engine/halfwidth_kana.h"
#include "core/engine/plain_sinks.h"
#include "core/engine/prefix_lines.h"
#include "core/engine/wrap_lines.h"
#include "core/scan/byte_scan.h"
#include "core/engine/unicode_engine.h"
#include "core/text/text.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "platform/win32/quoted_block.h"
#include "shift_jis_corpus.h"

namespace zanfo {
namespace {

constexpr std::int32_t kLineWidth = 72;
constexpr char kQuoteMark[] = "> ";
const LeadByteSet kLeadBytes = LeadBytesOf(932, nullptr);

// How lines are wrapped: at the exact width, or filled by the line-breaking
// rules with their quote marks carried on.
enum class Wrapping { kByteWrap, kFilled };

ByteStageSettings StageSettings(Wrapping wrapping) {
  const bool filled = wrapping == Wrapping::kFilled;
  return {true, kLineWidth, kQuoteMark, {.lineBreakRules = filled, .quoteContinuation = filled}};
}

// What reads the characters of filled lines.
CodePageMap& ShiftJisMap() {
  static posix::IconvCodePage codePage(932, "CP932");
  static CodePageMap map(codePage);
  return map;
}

// A working text, as the run makes it from the clipboard.
Text WorkingText(std::string_view text) {
  Text copy = AllocateText(text.size() + 1);
  if (copy) std::memcpy(copy.get(), text.data(), text.size());
  return copy;
}

// The corpus of the benchmark's size, in a working text: the transforms then
// read from the same kind of memory as in the run.
std::string_view Corpus(const benchmark::State& state) {
  static std::map<std::int64_t, Text> corpora;
  const std::int64_t size = state.range(0);
  auto found = corpora.find(size);
  if (found == corpora.end()) {
    found = corpora.emplace(size, WorkingText(corpus::ShiftJisText(static_cast<std::size_t>(size)))).first;
  }
  return {found->second.get(), static_cast<std::size_t>(size)};
}

void CountBytes(benchmark::State& state, std::string_view text) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// The copy goes into a buffer whose pages are all in place already.
void BM_Memcpy(benchmark::State& state) {
  const std::string_view text = Corpus(state);
  const Text destination = WorkingText(text);
  for (auto _ : state) {
    std::memcpy(destination.get(), text.data(), text.size());
    benchmark::DoNotOptimize(destination.get());
    benchmark::ClobberMemory();
  }
  CountBytes(state, text);
}

// The copy goes into a new text, whose pages the system must first put in
// place: what the run pays twice before any transform, for its copy of the
// clipboard text and for the block of the quoted text.
void BM_CopyToNewText(benchmark::State& state) {
  const std::string_view text = Corpus(state);
  for (auto _ : state) {
    Text copy = WorkingText(text);
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
  }
  CountBytes(state, text);
}

void BM_ConvertHalfwidthKana(benchmark::State& state) {
  const std::string_view text = Corpus(state);
  for (auto _ : state) {
    Text converted;
    ConvertHalfwidthKana(converted, text.data(), kLeadBytes);
    benchmark::DoNotOptimize(converted.get());
  }
  CountBytes(state, text);
}

// WrapLines takes its input over, so each round gets a fresh copy, made
// outside the timed part.
void BM_WrapLines(benchmark::State& state) {
  const std::string_view text = Corpus(state);
  for (auto _ : state) {
    Text working = WorkingText(text);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(WrapLines(&working, kLineWidth, kLeadBytes));
    working.reset();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
  }
  CountBytes(state, text);
}

// The quoting as the run does it; the block comes from AllocateText in place
// of the platform's clipboard block.
void BM_PrefixLines(benchmark::State& state) {
  const std::string_view text = Corpus(state);
  for (auto _ : state) {
    const std::optional<std::size_t> size = QuotedSize(text.data(), kQuoteMark, CountLines(text.data()));
    Text quoted = AllocateText(size.value_or(0));
    PrefixLines(quoted.get(), text.data(), kQuoteMark);
    benchmark::DoNotOptimize(quoted.get());
  }
  CountBytes(state, text);
}

// The stages one after the other, once through the text, into a block whose
// pages are all in place already, as BM_Memcpy copies: what the conversion,
// the wrapping and the quoting cost together, without the allocations.
// Filled lines go through the engine of `FillForm`.
template <typename FillForm>
void RunStages(benchmark::State& state, Wrapping wrapping) {
  const std::string_view text = Corpus(state);
  const Text block = AllocateText(2 * text.size());
  std::memset(block.get(), 0, 2 * text.size());
  for (auto _ : state) {
    MemorySink out(block.get());
    const auto stages =
        std::make_unique<ByteStages<FillForm>>(kLeadBytes, StageSettings(wrapping), out, &ShiftJisMap());
    stages->Put(text);
    stages->Finish();
    benchmark::DoNotOptimize(block.get());
    benchmark::ClobberMemory();
  }
  CountBytes(state, text);
}

void BM_Stages(benchmark::State& state) { RunStages<unicode::Utf8>(state, Wrapping::kByteWrap); }

// The same with lines filled: what the line-breaking rules and the quote
// continuation cost, against BM_Stages.
void BM_FilledStages(benchmark::State& state) { RunStages<unicode::Utf8>(state, Wrapping::kFilled); }

// Filled as the Windows program fills them, widened into the UTF-16 engine.
void BM_FilledStagesWidened(benchmark::State& state) { RunStages<unicode::Utf16>(state, Wrapping::kFilled); }

// The corpus in UTF-8 with LF line ends, as the filter takes it.
std::string_view Utf8Corpus(const benchmark::State& state) {
  static std::map<std::int64_t, std::string> corpora;
  const std::int64_t size = state.range(0);
  auto found = corpora.find(size);
  if (found == corpora.end()) {
    std::string utf8 = posix::Recode(Corpus(state), "CP932", "UTF-8").text;
    std::erase(utf8, '\r');
    found = corpora.emplace(size, std::move(utf8)).first;
  }
  return found->second;
}

// The filter's engine over the UTF-8 corpus in pieces of 64 KiB, into a sink
// that only counts.
void RunUtf8Engine(benchmark::State& state, Wrapping wrapping) {
  const std::string_view text = Utf8Corpus(state);
  QuoteSettings quoteSettings;
  std::strcpy(quoteSettings.quoteMark.data(), kQuoteMark);
  quoteSettings.lineWidth = kLineWidth;
  quoteSettings.kanaFlag = 1;
  quoteSettings.lineBreakFlag = wrapping == Wrapping::kFilled ? 1 : 0;
  quoteSettings.quoteContinuationFlag = quoteSettings.lineBreakFlag;
  const EngineSettings settings = DecideEngineSettings(quoteSettings, SettingsEncoding::kUtf8);
  constexpr std::size_t kPiece = 64 * 1024;
  for (auto _ : state) {
    DiscardingSink sink;
    const auto engine = std::make_unique<UnicodeEngine<unicode::Utf8>>(
        settings, settings.quoteMark.view(), LineRules{LineEnds::kLfOrCrLf, true}, ShiftJisMap(), sink);
    for (std::size_t at = 0; at < text.size(); at += kPiece) engine->Put(text.substr(at, kPiece));
    engine->Finish();
    benchmark::DoNotOptimize(sink.length());
  }
  CountBytes(state, text);
}

void BM_Utf8Engine(benchmark::State& state) { RunUtf8Engine(state, Wrapping::kByteWrap); }
void BM_FilledUtf8Engine(benchmark::State& state) { RunUtf8Engine(state, Wrapping::kFilled); }

// The quoted text's block on the C heap, in place of the clipboard's: it
// grows, and shrinks at the end, as the run asks.
class HeapBlock final : public ResizableBlock {
 public:
  void* Resize(std::size_t used, std::size_t size) noexcept override {
    if (!text_) text_ = AllocateText(size);
    else if (!ResizeText(text_, used, size)) return nullptr;
    return text_.get();
  }

 private:
  Text text_;
};

// The whole run between the two clipboard calls: the copy of the clipboard
// text, and the kana conversion, the wrapping and the quoting in one pass
// into a block that grows to the quoted text's size.
void BM_Pipeline(benchmark::State& state, const scan::Implementation& implementation) {
  if (!implementation.supported()) {
    state.SkipWithError("the machine lacks these instructions");
    return;
  }
  scan::UseImplementation(implementation);
  const std::string_view text = Corpus(state);
  const ByteStageSettings settings{true, kLineWidth, kQuoteMark, {}};
  for (auto _ : state) {
    Text working = WorkingText(text);
    HeapBlock block;
    benchmark::DoNotOptimize(WriteQuotedBytes(working.get(), settings, kLeadBytes, nullptr, kMaxTextSize, block));
  }
  CountBytes(state, text);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(4 << 10)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK(BM_CopyToNewText)->Apply(Sizes);
BENCHMARK(BM_ConvertHalfwidthKana)->Apply(Sizes);
BENCHMARK(BM_WrapLines)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_PrefixLines)->Apply(Sizes);
BENCHMARK(BM_Stages)->Apply(Sizes);
BENCHMARK(BM_FilledStages)->Apply(Sizes);
BENCHMARK(BM_FilledStagesWidened)->Apply(Sizes);
BENCHMARK(BM_Utf8Engine)->Apply(Sizes);
BENCHMARK(BM_FilledUtf8Engine)->Apply(Sizes);

// The run once for each way to scan, the portable one included.
const bool kPipelines = [] {
  for (const scan::Implementation& implementation : scan::Implementations()) {
    benchmark::RegisterBenchmark(("BM_Pipeline/" + std::string(implementation.name)).c_str(), BM_Pipeline,
                                 implementation)
        ->Apply(Sizes);
  }
  return true;
}();

}  // namespace
}  // namespace zanfo

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
