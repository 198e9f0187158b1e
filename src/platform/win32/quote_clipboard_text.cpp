#include "platform/win32/quote_clipboard_text.h"

#include <optional>
#include <string_view>

#include "core/engine/byte_stages.h"
#include "core/engine/engine_settings.h"
#include "core/settings/quote_settings.h"
#include "core/text/valid_utf8.h"
#include "platform/win32/clipboard_exchange.h"
#include "platform/win32/load_quote_settings.h"
#include "platform/win32/quoted_block.h"
#include "platform/win32/text_choice.h"

namespace zanfo {

namespace {

// Whether every character of `text` is one of `codePage`.
bool HoldsOnly(CodePage& codePage, std::string_view text) noexcept {
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at != end;) {
    const CodePageChar character = CharacterAt(codePage.leadBytes(), at, end);
    if (!codePage.ToUnicode(character)) return false;
    at += character.length;
  }
  return true;
}

// The code page of a quote mark that a Shift-JIS file gives: the system's,
// as the file is written in it, but where that is UTF-8, code page 932. A
// mark that is no text of 932 but UTF-8 was written for the system's code
// page after Shift-JIS keys, and is UTF-8.
CodePage& MarkCodePage(Platform& platform, EngineSettings& settings) noexcept {
  CodePage& system = platform.SystemCodePage();
  if (!system.isUtf8() || settings.quoteMark.encoding != SettingsEncoding::kShiftJis) return system;
  CodePage& shiftJis = platform.ShiftJisCodePage();
  const std::string_view mark = settings.quoteMark.view();
  if (!HoldsOnly(shiftJis, mark) && IsValidUtf8(mark)) settings.quoteMark.encoding = SettingsEncoding::kUtf8;
  return shiftJis;
}

}  // namespace

Outcome QuoteClipboardText(Platform& platform, std::size_t limit) noexcept {
  if (!platform.IsClipboardFormatAvailable(ClipboardFormat::kText)) return Outcome::kNoText;

  QuoteSettings settings;
  const SettingsEncoding markEncoding = LoadQuoteSettings(settings, platform);
  EngineSettings engineSettings = DecideEngineSettings(settings, markEncoding);
  CodePage& markCodePage = MarkCodePage(platform, engineSettings);

  TextChoice choice(platform, engineSettings.quoteMark, markCodePage);
  ClipboardExchange clipboard(platform, limit);
  if (const std::optional<Outcome> ended = clipboard.Read(choice)) return *ended;
  // The stages read the run's copy of the text where it lies, and write the
  // quoted text once, straight into the block that goes on the clipboard.
  OwnedBlock quoted(platform);
  if (choice.quotesUnicode()) {
    if (const std::optional<Outcome> ended = WriteQuotedUnits(clipboard.UnicodeText(), engineSettings,
                                                              choice.unicodeQuoteMark(), choice.map(), limit, quoted)) {
      return *ended;
    }
    return clipboard.Replace(quoted, ClipboardFormat::kUnicodeText);
  }
  const CodePage& codePage = choice.codePage();
  if (const std::optional<Outcome> ended =
          WriteQuotedBytes(clipboard.AnsiText(), ByteStageSettings::For(engineSettings, codePage, choice.ansiQuoteMark()),
                           codePage.leadBytes(), &choice.map(), limit, quoted)) {
    return *ended;
  }
  return clipboard.Replace(quoted, ClipboardFormat::kText);
}

}  // namespace zanfo
