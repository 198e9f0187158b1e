/*
 * Runs each input within the size limit through the target's TestOneInput and aborts with that
 * input in hex once a check fails. The entry point stores the input in a file-wide view before the
 * target runs, because Broken reads it from there. The other helpers draw choices from the input
 * or restate quoting and line counting as simple loops to compare with.
 */
#include "support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/codepage/character_classes.h"
#include "support/hex.h"
#include "support/temp_dir.h"

namespace zanfo::fuzz {

namespace {

using line_end::kCr;
using line_end::kLf;

// Points into the fuzzer's own buffer, so it is meaningful only while LLVMFuzzerTestOneInput runs
// on that buffer.
std::string_view currentInput;

// Whether a CR LF pair ends at `text[at]`. Pairs cannot overlap, so looking
// one byte back finds each of them exactly once.
bool EndsCrLf(std::string_view text, std::size_t at) noexcept {
  return at > 0 && text[at] == kLf && text[at - 1] == kCr;
}

}  // namespace

void Broken(std::string_view invariant, std::string_view detail) {
  // A view need not end in NUL, so its size goes along as the precision.
  std::fprintf(stderr, "\nBroken invariant: %.*s\n", static_cast<int>(invariant.size()), invariant.data());
  if (!detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
  std::fprintf(stderr, "Input (%zu bytes): %s\n", currentInput.size(), test::Hex(currentInput).c_str());
  std::abort();
}

void ReportMisuse(const std::string& misuse) { Broken(misuse); }

void PlaceSettings(test::MemoryClipboard& platform, std::string_view contents) {
  static const test::TempDir directory;
  directory.Write("Zanfo.ini", contents);
  platform.SetExecutablePath((directory.path() / "Zanfo.exe").string());
}

std::uint32_t PickCodePage(FuzzedDataProvider& input) { return input.PickValueInArray({932u, 936u, 1252u}); }

std::vector<std::size_t> ConsumePieces(FuzzedDataProvider& input) {
  constexpr std::size_t kMaxPieces = 32;
  std::vector<std::size_t> pieces;
  // Going through an unsigned byte keeps a negative char from becoming a huge size: byte 0xC8
  // means a piece of 200.
  for (const char length : input.ConsumeRandomLengthString(kMaxPieces)) pieces.push_back(static_cast<std::uint8_t>(length));
  return pieces;
}

std::string Difference(std::string_view expected, std::string_view actual) {
  return "expected (" + std::to_string(expected.size()) + "): " + test::Hex(expected) + "\nactual   (" +
         std::to_string(actual.size()) + "): " + test::Hex(actual);
}

Text TextOf(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  Text copy = AllocateText(text.size() + 1);
  Require(copy != nullptr, "a working text of the input's size could be allocated");
  std::memcpy(copy.get(), text.data(), text.size());
  return copy;
}

std::int32_t CountCrLf(std::string_view text) noexcept {
  std::int32_t pairs = 0;
  for (std::size_t at = 0; at < text.size(); ++at) pairs += EndsCrLf(text, at) ? 1 : 0;
  return pairs;
}

std::string QuotedText(std::string_view text, std::string_view quoteMark) {
  std::string quoted(quoteMark);
  for (std::size_t at = 0; at < text.size(); ++at) {
    quoted += text[at];
    // A text ending in CR LF gains a last quote mark with nothing after it; an empty text becomes
    // the mark alone.
    if (EndsCrLf(text, at)) quoted += quoteMark;
  }
  return quoted;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    // For the last piece end is npos, and substr clamps the oversized count to what is left. The
    // separator must not be empty, or the position would never advance.
    pieces.emplace_back(text.substr(at, end - at));
    if (end == std::string_view::npos) return pieces;
    at = end + separator.size();
  }
}

}  // namespace zanfo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zanfo::fuzz;
  if (size > kMaxInput) return 0;
  currentInput = {reinterpret_cast<const char*>(data), size};
  FuzzedDataProvider input(data, size);
  TestOneInput(input);
  return 0;
}
