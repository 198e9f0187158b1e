// Throughput of the transforms on realistic Shift-JIS text, side by side with
// a plain memory copy of the same bytes: the floor that no pass over the text
// can beat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/engine/byte_stages.h"
#include "core/engine/halfwidth_kana.h"
#include "core/engine/plain_sinks.h"
#include "core/engine/prefix_lines.h"
#include "core/engine/wrap_lines.h"
#include "core/scan/byte_scan.h"
#include "core/text/text.h"
#include "platform/win32/quoted_block.h"
#include "shift_jis_corpus.h"

namespace zanfo {
namespace {

constexpr std::int32_t kLineWidth = 72;
constexpr char kQuoteMark[] = "> ";
const LeadByteSet kLeadBytes = LeadBytesOf(932, nullptr);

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
void BM_Stages(benchmark::State& state) {
  const std::string_view text = Corpus(state);
  const Text block = AllocateText(2 * text.size());
  std::memset(block.get(), 0, 2 * text.size());
  for (auto _ : state) {
    MemorySink out(block.get());
    ByteStages stages(kLeadBytes, {true, kLineWidth, kQuoteMark}, out);
    stages.Put(text);
    stages.Finish();
    benchmark::DoNotOptimize(block.get());
    benchmark::ClobberMemory();
  }
  CountBytes(state, text);
}

// The whole run between the two clipboard calls: the copy of the clipboard
// text, the kana conversion, and the wrapping and quoting into a new block.
void BM_Pipeline(benchmark::State& state, const scan::Implementation& implementation) {
  if (!implementation.supported()) {
    state.SkipWithError("the machine lacks these instructions");
    return;
  }
  scan::UseImplementation(implementation);
  const std::string_view text = Corpus(state);
  const ByteStages::Settings settings{true, kLineWidth, kQuoteMark};
  for (auto _ : state) {
    Text working = WorkingText(text);
    QuotedBlock quoted;
    static_cast<void>(quoted.Prepare(working.get(), settings, kLeadBytes));
    Text block = AllocateText(quoted.size());
    quoted.Write(block.get());
    benchmark::DoNotOptimize(block.get());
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
