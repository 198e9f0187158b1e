#include "platform/win32/quote_clipboard_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/quote_mark_text.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"
#include "platform/win32/clipboard_exchange.h"
#include "platform/win32/load_quote_settings.h"
#include "platform/win32/quoted_block.h"

namespace zanfo {

namespace {

using unicode::Utf16;

// The block that the quoted text is written into; HandOver puts it on the
// clipboard in place of what the run read.
class OutputBlock {
 public:
  OutputBlock(ClipboardExchange& clipboard, std::size_t size) noexcept
      : clipboard_(clipboard), block_(clipboard.platform(), size) {}

  [[nodiscard]] void* memory() const noexcept { return block_.memory(); }

  Outcome HandOver(ClipboardFormat format) noexcept { return clipboard_.Replace(block_, format); }

 private:
  ClipboardExchange& clipboard_;
  OwnedBlock block_;
};

// Whether the Unicode text holds characters that the ANSI text lost, that is
// whether the two read differently. An ANSI text that holds no text of the
// code page was not made from the Unicode text: it is the original.
bool UnicodeHoldsMore(CodePageMap& map, const char* ansi, std::u16string_view unicode) noexcept {
  const char16_t* next = unicode.data();
  const char16_t* const end = next + unicode.size();
  const char* const ansiEnd = ansi + std::strlen(ansi);
  for (const char* at = ansi; at != ansiEnd;) {
    const CodePageChar character = CharacterAt(map.leadBytes(), at, ansiEnd);
    const std::optional<char32_t> read = map.Decode(character);
    if (!read) return false;
    if (next == end) return true;
    const unicode::Decoded decoded = Utf16::Decode(next, end);
    if (decoded.codePoint != *read) return true;
    next += decoded.units;
    at += character.length;
  }
  return next != end;
}

// The ANSI text goes through the byte stages as it is, into its block. The
// settings file is text of the code page, and so is its quote mark. Filled
// lines read the characters for what they stand for.
Outcome QuoteAnsiText(ClipboardExchange& clipboard, CodePage& codePage, const EngineSettings& settings) noexcept {
  std::optional<CodePageMap> map;
  if (settings.fillsLines() && !map.emplace(codePage).ok()) return Outcome::kOutOfMemory;
  QuotedBlock quoted;
  if (const std::optional<Outcome> ended =
          quoted.Prepare(clipboard.AnsiText(), ByteStages::For(settings, codePage, settings.quoteMark.view()),
                         codePage.leadBytes(), map ? &*map : nullptr)) {
    return *ended;
  }
  OutputBlock output(clipboard, quoted.size());
  if (output.memory() == nullptr) return Outcome::kOutOfMemory;
  quoted.Write(static_cast<char*>(output.memory()));
  return output.HandOver(ClipboardFormat::kText);
}

// Where the quoted Unicode text goes: counted first, for the size of its
// block, then written into the block.
class UnitSink final : public Sink<char16_t> {
 public:
  explicit UnitSink(char16_t* out = nullptr) noexcept : out_(out) {}

  void Put(std::u16string_view piece) noexcept override {
    if (out_ != nullptr) out_ = std::copy(piece.begin(), piece.end(), out_);
    length_ += piece.size();
  }
  [[nodiscard]] std::size_t length() const noexcept { return length_; }

 private:
  char16_t* out_;
  std::size_t length_ = 0;
};

void RunUnicodeEngine(const EngineSettings& settings, std::u16string_view quoteMark, CodePageMap& map,
                      std::u16string_view text, UnitSink& sink) noexcept {
  UnicodeEngine<Utf16> engine(settings, quoteMark, {}, map, sink);
  engine.Put(text);
  engine.Finish();
}

Outcome QuoteUnicodeText(ClipboardExchange& clipboard, CodePageMap& map, std::u16string_view text,
                         const EngineSettings& engineSettings) noexcept {
  const QuoteMarkText<Utf16> quoteMark(engineSettings.quoteMark, map);
  UnitSink counter;
  RunUnicodeEngine(engineSettings, quoteMark.view(), map, text, counter);
  const std::size_t length = counter.length();
  if (length >= std::numeric_limits<std::size_t>::max() / sizeof(char16_t)) return Outcome::kTooLarge;
  OutputBlock output(clipboard, (length + 1) * sizeof(char16_t));
  if (output.memory() == nullptr) return Outcome::kOutOfMemory;
  UnitSink writer(static_cast<char16_t*>(output.memory()));
  RunUnicodeEngine(engineSettings, quoteMark.view(), map, text, writer);
  return output.HandOver(ClipboardFormat::kUnicodeText);
}

}  // namespace

Outcome QuoteClipboardText(Platform& platform, CodePage& codePage) noexcept {
  if (!platform.IsClipboardFormatAvailable(ClipboardFormat::kText)) return Outcome::kNoText;

  QuoteSettings settings;
  LoadQuoteSettings(settings, platform);
  const EngineSettings engineSettings = DecideEngineSettings(settings);

  ClipboardExchange clipboard(platform);
  if (const std::optional<Outcome> ended = clipboard.Read()) return *ended;
  if (clipboard.HasUnicodeText()) {
    CodePageMap map(codePage);
    if (!map.ok()) return Outcome::kOutOfMemory;
    if (UnicodeHoldsMore(map, clipboard.AnsiText(), clipboard.UnicodeText())) {
      return QuoteUnicodeText(clipboard, map, clipboard.UnicodeText(), engineSettings);
    }
  }
  return QuoteAnsiText(clipboard, codePage, engineSettings);
}

}  // namespace zanfo
