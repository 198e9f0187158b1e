// What every fuzz target shares: the input under test, the check that stops
// the fuzzer with that input in hex when an invariant breaks, and plain
// restatements of the quoting that the targets compare against.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/text.h"
#include "support/memory_clipboard.h"

namespace zanfo::fuzz {

// Every transform is linear in its input; longer inputs only slow the search.
inline constexpr std::size_t kMaxInput = 4096;

// What each target defines: one run on one input. Inputs longer than
// kMaxInput never reach it.
void TestOneInput(FuzzedDataProvider& input);

// Prints what broke, `detail` and the input in hex, then aborts.
[[noreturn]] void Broken(std::string_view invariant, std::string_view detail = {});

inline void Require(bool holds, std::string_view invariant) {
  if (!holds) Broken(invariant);
}

// `detail` is called only once the invariant is broken, to say where and how:
// the checks run on every byte of every input.
template <std::invocable Detail>
void Require(bool holds, std::string_view invariant, const Detail& detail) {
  if (!holds) Broken(invariant, detail());
}

// A misuse of the in-memory clipboard, as a broken invariant.
void ReportMisuse(const std::string& misuse);

// Writes `contents` as Zanfo.ini into a scratch directory kept for the whole
// fuzzing session, and places `platform`'s executable beside it.
void PlaceSettings(test::MemoryClipboard& platform, std::string_view contents);

// One of the code pages that the targets run on: Shift-JIS, one whose lead
// bytes cover the kana block, and a single-byte one.
std::uint32_t PickCodePage(FuzzedDataProvider& input);

// The lengths of the pieces to feed a stage, up to 255 bytes each: the rest
// of the text goes in one more piece after them.
std::vector<std::size_t> ConsumePieces(FuzzedDataProvider& input);

// "expected ... actual ..." in hex, as the detail of a broken invariant.
std::string Difference(std::string_view expected, std::string_view actual);

// A working text holding `bytes` up to their first NUL, in a buffer of
// exactly that length and its terminator, so that reading past the
// terminator is caught.
Text TextOf(std::string_view bytes);

// The number of CR LF pairs in `text`.
std::int32_t CountCrLf(std::string_view text) noexcept;

// `text` with `quoteMark` in front of its first line and after every CR LF.
std::string QuotedText(std::string_view text, std::string_view quoteMark);

// The pieces of `text` between its separators: one more than there are.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

}  // namespace zanfo::fuzz
