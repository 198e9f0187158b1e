#include "platform/win32/quote_clipboard_text.h"

#include <optional>

#include "core/engine/byte_stages.h"
#include "core/engine/engine_settings.h"
#include "core/settings/quote_settings.h"
#include "platform/win32/clipboard_exchange.h"
#include "platform/win32/load_quote_settings.h"
#include "platform/win32/quoted_block.h"
#include "platform/win32/text_choice.h"

namespace zanfo {

Outcome QuoteClipboardText(Platform& platform, std::size_t limit) noexcept {
  if (!platform.IsClipboardFormatAvailable(ClipboardFormat::kText)) return Outcome::kNoText;

  QuoteSettings settings;
  LoadQuoteSettings(settings, platform);
  // The quote mark is text of the system's code page, as the file is.
  const EngineSettings engineSettings = DecideEngineSettings(
      settings, platform.SystemCodePage().isUtf8() ? SettingsEncoding::kUtf8 : SettingsEncoding::kShiftJis);

  TextChoice choice(platform, engineSettings.quoteMark);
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
          WriteQuotedBytes(clipboard.AnsiText(), ByteStages::For(engineSettings, codePage, choice.ansiQuoteMark()),
                           codePage.leadBytes(), &choice.map(), limit, quoted)) {
    return *ended;
  }
  return clipboard.Replace(quoted, ClipboardFormat::kText);
}

}  // namespace zanfo
