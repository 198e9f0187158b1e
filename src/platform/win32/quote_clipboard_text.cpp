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
#include "core/engine/quoted_block.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/text/text.h"
#include "core/unicode/utf.h"

namespace zanfo {

namespace {

using unicode::Utf16;

// The output block while the run owns it: allocated and locked, and freed on
// every path that does not end with the clipboard taking it.
class OutputBlock {
 public:
  OutputBlock(Platform& platform, std::size_t size) noexcept
      : platform_(platform),
        block_(platform.GlobalAlloc(size)),
        memory_(block_ ? platform.GlobalLock(block_) : nullptr) {}
  OutputBlock(const OutputBlock&) = delete;
  OutputBlock& operator=(const OutputBlock&) = delete;
  ~OutputBlock() {
    if (block_ == nullptr) return;
    if (memory_ != nullptr) platform_.GlobalUnlock(block_);
    platform_.GlobalFree(block_);
  }

  [[nodiscard]] void* memory() const noexcept { return memory_; }

  // Replaces everything on the clipboard with this block. Once the clipboard
  // has taken it, the block is unlocked and no longer ours.
  Outcome HandOver(ClipboardFormat format) noexcept {
    if (!platform_.OpenClipboard()) return Outcome::kClipboardUnavailable;
    const bool taken = platform_.EmptyClipboard() && platform_.SetClipboardData(format, block_);
    if (taken) platform_.GlobalUnlock(std::exchange(block_, nullptr));
    platform_.CloseClipboard();
    return taken ? Outcome::kQuoted : Outcome::kClipboardUnavailable;
  }

 private:
  Platform& platform_;
  MemoryBlock block_;
  void* memory_;
};

// The run's own copies of the clipboard's text, each up to its first NUL and
// with a NUL after it.
struct ClipboardTexts {
  Text ansi;
  // Empty when the clipboard offers no Unicode text.
  Text unicode;

  [[nodiscard]] std::u16string_view UnicodeView() const noexcept {
    return reinterpret_cast<const char16_t*>(unicode.get());
  }
};

// Copies the block of `format` into `copy`, with a zero `unitSize` bytes
// long after it; `copy` stays empty when there is no such block. Gives the
// outcome when the run cannot go on.
std::optional<Outcome> CopyBlock(Platform& platform, ClipboardFormat format, std::size_t unitSize,
                                 Text& copy) noexcept {
  const MemoryBlock block = platform.GetClipboardData(format);
  if (block == nullptr) return std::nullopt;
  const void* bytes = platform.GlobalLock(block);
  if (bytes == nullptr) return Outcome::kClipboardUnavailable;
  const std::size_t size = platform.GlobalSize(block);
  std::optional<Outcome> outcome;
  if (size == 0) {
    outcome = Outcome::kClipboardUnavailable;
  } else if (size > kMaxTextSize) {
    outcome = Outcome::kTooLarge;
  } else if ((copy = AllocateText(size + unitSize))) {
    std::memcpy(copy.get(), bytes, size);
  } else {
    outcome = Outcome::kOutOfMemory;
  }
  platform.GlobalUnlock(block);
  return outcome;
}

// Gives the outcome when the run cannot go on.
std::optional<Outcome> CopyClipboardTexts(Platform& platform, ClipboardTexts& texts) noexcept {
  if (!platform.OpenClipboard()) return Outcome::kClipboardUnavailable;
  std::optional<Outcome> outcome = CopyBlock(platform, ClipboardFormat::kText, 1, texts.ansi);
  if (!outcome && !texts.ansi) outcome = Outcome::kClipboardUnavailable;
  if (!outcome) outcome = CopyBlock(platform, ClipboardFormat::kUnicodeText, sizeof(char16_t), texts.unicode);
  platform.CloseClipboard();
  return outcome;
}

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

Outcome QuoteAnsiText(Platform& platform, Text text, const QuoteSettings& settings) noexcept {
  QuotedBlock quoted;
  if (const std::optional<Outcome> ended = quoted.Prepare(text, settings)) return *ended;
  OutputBlock output(platform, quoted.size());
  if (output.memory() == nullptr) return Outcome::kOutOfMemory;
  quoted.Write(static_cast<char*>(output.memory()));
  text.reset();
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

Outcome QuoteUnicodeText(Platform& platform, CodePageMap& map, std::u16string_view text,
                         const QuoteSettings& settings) noexcept {
  const EngineSettings engineSettings = DecideEngineSettings(settings);
  const QuoteMarkText<Utf16> quoteMark(engineSettings.quoteMark, map);
  UnitSink counter;
  RunUnicodeEngine(engineSettings, quoteMark.view(), map, text, counter);
  const std::size_t length = counter.length();
  if (length >= std::numeric_limits<std::size_t>::max() / sizeof(char16_t)) return Outcome::kTooLarge;
  OutputBlock output(platform, (length + 1) * sizeof(char16_t));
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

  ClipboardTexts texts;
  if (const std::optional<Outcome> ended = CopyClipboardTexts(platform, texts)) return *ended;
  if (texts.unicode) {
    CodePageMap map(codePage);
    if (!map.ok()) return Outcome::kOutOfMemory;
    if (UnicodeHoldsMore(map, texts.ansi.get(), texts.UnicodeView())) {
      texts.ansi.reset();
      return QuoteUnicodeText(platform, map, texts.UnicodeView(), settings);
    }
  }
  return QuoteAnsiText(platform, std::move(texts.ansi), settings);
}

}  // namespace zanfo
