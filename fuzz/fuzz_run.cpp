// The whole run against the in-memory clipboard: random settings, a random
// clipboard block, a random code page, and at most one platform call that
// fails. Afterwards the clipboard holds either what it held before or exactly
// the quoted block, built here from the pieces (the transforms, which have
// fuzzers of their own, and a plain quoting); whichever call failed, the
// clipboard is closed and every block and working text is freed.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "run/prefix_lines.h"
#include "run/quote_clipboard_text.h"
#include "sjis/halfwidth_kana.h"
#include "sjis/wrap_lines.h"
#include "support.h"
#include "support/code_page.h"
#include "support/memory_clipboard.h"
#include "support/settings_file.h"

namespace zanfo::fuzz {
namespace {

// The platform calls that can fail; "" lets every call succeed.
constexpr std::array<const char*, 10> kFallible = {"",
                                                   "IsClipboardFormatAvailable",
                                                   "GetModuleFileNameA",
                                                   "OpenClipboard",
                                                   "GetClipboardData",
                                                   "GlobalLock",
                                                   "GlobalSize",
                                                   "GlobalAlloc",
                                                   "EmptyClipboard",
                                                   "SetClipboardData"};

struct Settings {
  std::string quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
};

// A quote mark that a settings line can carry: no NUL, no line end, no
// double quote and no end-of-file byte.
std::string QuoteMark(std::string bytes) {
  std::erase_if(bytes, [](char byte) { return byte == '\0' || byte == '\n' || byte == '"' || byte == '\x1A'; });
  return bytes;
}

// The block the run must leave: the text up to its first NUL, converted and
// wrapped as the settings say, quoted, then zero bytes up to the size of
// QuotedSize for the line count that the run had.
std::string QuotedBlock(std::string_view clipboardBlock, const Settings& settings) {
  Text text = TextOf(clipboardBlock);
  if (settings.kanaFlag == 1) {
    Text converted;
    ConvertHalfwidthKana(converted, text.get());
    text = std::move(converted);
  }
  std::int32_t lineCount = CountCrLf(text.get()) + 1;
  if (settings.lineWidth > 0) {
    // Where a lead byte stands before CR LF the wrapping counts no line end,
    // but the quoting finds one: the block must hold a quote mark for it.
    lineCount = std::max(WrapLines(&text, settings.lineWidth), CountCrLf(text.get()));
  }
  const std::string quoted = QuotedText(text.get(), settings.quoteMark);
  const std::string_view textBytes(text.get());
  const std::size_t size = textBytes.size() + static_cast<std::size_t>(lineCount + 2) * settings.quoteMark.size() + 1;
  Require(quoted.size() < size, "the block has room for the quoted text and its NUL");
  return quoted + std::string(size - quoted.size(), '\0');
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const test::ScopedCodePage codePage(PickCodePage(input));
  Settings settings;
  settings.quoteMark = QuoteMark(input.ConsumeRandomLengthString(64));
  settings.lineWidth = input.ConsumeIntegralInRange<std::int32_t>(-2, 200);
  settings.kanaFlag = input.ConsumeIntegralInRange<std::uint8_t>(0, 2);
  const std::string failing = input.PickValueInArray(kFallible);
  const int occurrence = input.ConsumeIntegralInRange(1, 2);
  const std::string before = input.ConsumeRemainingBytesAsString();

  std::optional<std::string> after;
  bool failed = false;
  {
    test::MemoryClipboard clipboard(ReportMisuse);
    PlaceSettings(clipboard, test::SettingsFile(settings.quoteMark, settings.lineWidth, settings.kanaFlag));
    clipboard.PutText(before);
    clipboard.FailOn(failing, occurrence);
    QuoteClipboardText(clipboard);
    failed = std::count(clipboard.calls().begin(), clipboard.calls().end(), failing) >= occurrence;
    Require(!clipboard.IsOpen(), "the run leaves the clipboard closed");
    after = clipboard.TextBlock();
  }

  // An empty block holds no text, and the run leaves it alone; so it does
  // when any call fails, but for two: without the settings the run goes on
  // with the defaults, and once EmptyClipboard has succeeded there is
  // nothing left to keep.
  if (failed && failing == "SetClipboardData") {
    Require(!after.has_value(), "a refused hand-over leaves the clipboard empty");
    return;
  }
  std::optional<std::string> expected = before;
  if (!before.empty() && !failed) expected = QuotedBlock(before, settings);
  if (!before.empty() && failed && failing == "GetModuleFileNameA") expected = QuotedBlock(before, {});
  Require(after == expected, "the clipboard holds its old block or exactly the quoted one",
          [&] { return Difference(expected.value_or("(none)"), after.value_or("(none)")); });
}

}  // namespace zanfo::fuzz
