// The whole run against the in-memory clipboard: random settings, a random
// clipboard block, a random code page, and at most one platform call that
// fails. Beside the block, the clipboard may hold the Unicode text that the
// system would make of it, which holds nothing the block lost: the block is
// quoted all the same. Afterwards the clipboard holds either what it held
// before or exactly the quoted block, built here from the pieces (the
// transforms, which have fuzzers of their own, and a plain quoting);
// whichever call failed, the clipboard is closed and every block and working
// text is freed. A quoted text equal to the old one leaves the old block.
// fuzz_unicode checks the run over Unicode text.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/posix/iconv_code_page.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/prefix_lines.h"
#include "platform/win32/quote_clipboard_text.h"
#include "core/engine/halfwidth_kana.h"
#include "core/engine/wrap_lines.h"
#include "support.h"
#include "support/memory_clipboard.h"
#include "support/settings_file.h"
#include "core/unicode/utf.h"

namespace zanfo::fuzz {
namespace {

// The platform calls that can fail; "" lets every call succeed.
constexpr std::array<const char*, 14> kFallible = {"",
                                                   "IsClipboardFormatAvailable(CF_TEXT)",
                                                   "GetModuleFileNameW",
                                                   "OpenForReading",
                                                   "CreateClipboardWindow",
                                                   "OpenClipboard",
                                                   "GetClipboardData(CF_TEXT)",
                                                   "GetClipboardData(CF_UNICODETEXT)",
                                                   "GlobalLock",
                                                   "GlobalSize",
                                                   "GlobalAlloc",
                                                   "GlobalReAlloc",
                                                   "EmptyClipboard",
                                                   "SetClipboardData(CF_TEXT)"};

struct Settings {
  std::string quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
};

// A quote mark that a settings line can carry: no NUL, no line end, no
// double quote and no end-of-file byte.
std::string QuoteMark(std::string bytes) {
  std::erase_if(bytes, [](char byte) {
    return byte == '\0' || byte == '\r' || byte == '\n' || byte == '"' || byte == '\x1A';
  });
  return bytes;
}

// The block the run must leave: the text up to its first NUL, converted and
// wrapped as the settings say, quoted, then zero bytes up to the size of
// QuotedSize for the line count that the run had.
std::string QuotedBlock(std::string_view clipboardBlock, const Settings& settings, const CodePage& codePage) {
  const LeadByteSet& leadBytes = codePage.leadBytes();
  Text text = TextOf(clipboardBlock);
  // Only code page 932 has half-width katakana to convert.
  if (settings.kanaFlag == 1 && codePage.holdsHalfwidthKana()) {
    Text converted;
    ConvertHalfwidthKana(converted, text.get(), leadBytes);
    text = std::move(converted);
  }
  std::int32_t lineCount = CountCrLf(text.get()) + 1;
  if (settings.lineWidth > 0) {
    // Where a lead byte stands before CR LF the wrapping counts no line end,
    // but the quoting finds one: the block must hold a quote mark for it.
    lineCount = std::max(WrapLines(&text, settings.lineWidth, leadBytes), CountCrLf(text.get()));
  }
  const std::string quoted = QuotedText(text.get(), settings.quoteMark);
  const std::string_view textBytes(text.get());
  const std::size_t size = textBytes.size() + static_cast<std::size_t>(lineCount + 2) * settings.quoteMark.size() + 1;
  Require(quoted.size() < size, "the block has room for the quoted text and its NUL");
  return quoted + std::string(size - quoted.size(), '\0');
}

// The Unicode text that the system makes of `block` for a program that asks
// for one, when it reads as text of the code page: the run must find that
// it holds nothing that the block lost.
std::optional<std::u16string> UnicodeTextOf(std::string_view block, CodePage& codePage) {
  std::u16string text;
  for (const char* at = block.data(); at < block.data() + block.size() && *at != '\0';) {
    const CodePageChar character = CharacterAt(codePage.leadBytes(), at, block.data() + block.size());
    const std::optional<char32_t> c = codePage.ToUnicode(character);
    if (!c || static_cast<std::size_t>(at + character.length - block.data()) > block.size()) return std::nullopt;
    std::array<char16_t, unicode::Utf16::kMaxUnits> units{};
    text.append(units.data(), unicode::Utf16::Encode(*c, units.data()));
    at += character.length;
  }
  return text + u'\0';
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const std::uint32_t codePageNumber = PickCodePage(input);
  posix::IconvCodePage converter(codePageNumber, "CP" + std::to_string(codePageNumber));
  const bool withUnicodeText = input.ConsumeBool();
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
    clipboard.SetSystemCodePage(codePageNumber);
    PlaceSettings(clipboard, test::SettingsFile(settings.quoteMark, settings.lineWidth, settings.kanaFlag));
    clipboard.PutText(before);
    if (withUnicodeText) {
      if (const std::optional<std::u16string> unicode = UnicodeTextOf(before, converter)) {
        clipboard.PutUnicodeText(*unicode);
      }
    }
    clipboard.FailOn(failing, occurrence);
    static_cast<void>(QuoteClipboardText(clipboard));
    failed = std::count(clipboard.calls().begin(), clipboard.calls().end(), failing) >= occurrence;
    Require(!clipboard.IsOpen(), "the run leaves the clipboard closed");
    after = clipboard.TextBlock();
  }

  // An empty block holds no text, and the run leaves it alone; so it does
  // when any call fails, but for these: without the settings the run goes
  // on with the defaults, without the Unicode text it goes on with the
  // block, and a clipboard that is busy once is opened at the next try.
  // A clipboard that refuses the quoted block gets the old one back.
  const bool withoutSettings = failing == "GetModuleFileNameW" || failing == "OpenForReading";
  const bool quoted =
      !failed || withoutSettings || failing == "GetClipboardData(CF_UNICODETEXT)" || failing == "OpenClipboard";
  std::optional<std::string> expected = before;
  if (!before.empty() && quoted) {
    const std::string block =
        QuotedBlock(before, failed && withoutSettings ? Settings{} : settings, converter);
    if (std::string_view(block.c_str()) != std::string_view(before.c_str())) expected = block;
  }
  Require(after == expected, "the clipboard holds its old block or exactly the quoted one",
          [&] { return Difference(expected.value_or("(none)"), after.value_or("(none)")); });
}

}  // namespace zanfo::fuzz
