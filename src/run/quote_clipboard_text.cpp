#include "run/quote_clipboard_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "run/prefix_lines.h"
#include "settings/quote_settings.h"
#include "sjis/halfwidth_kana.h"
#include "sjis/text.h"
#include "sjis/wrap_lines.h"

namespace zanfo {

namespace {

// The output block while the run owns it: allocated and locked, and freed on
// every path that does not end with the clipboard taking it.
class OutputBlock {
 public:
  OutputBlock(Platform& platform, std::size_t size) noexcept
      : platform_(platform),
        block_(platform.GlobalAlloc(size)),
        bytes_(block_ ? static_cast<char*>(platform.GlobalLock(block_)) : nullptr) {}
  OutputBlock(const OutputBlock&) = delete;
  OutputBlock& operator=(const OutputBlock&) = delete;
  ~OutputBlock() {
    if (block_ == nullptr) return;
    if (bytes_ != nullptr) platform_.GlobalUnlock(block_);
    platform_.GlobalFree(block_);
  }

  [[nodiscard]] char* bytes() const noexcept { return bytes_; }

  // Replaces everything on the open clipboard with this block. Once the
  // clipboard has taken it, the block is unlocked and no longer ours.
  void HandOver() noexcept {
    if (!platform_.EmptyClipboard() || !platform_.SetClipboardData(block_)) return;
    platform_.GlobalUnlock(std::exchange(block_, nullptr));
  }

 private:
  Platform& platform_;
  MemoryBlock block_;
  char* bytes_;
};

// The run's own copy of the clipboard text, taken up to the block's first NUL,
// or an empty Text when the clipboard cannot give it.
Text CopyClipboardText(Platform& platform) noexcept {
  if (!platform.OpenClipboard()) return {};
  Text text;
  if (const MemoryBlock block = platform.GetClipboardData()) {
    if (const void* bytes = platform.GlobalLock(block)) {
      const std::size_t size = platform.GlobalSize(block);
      if (size != 0 && size <= kMaxClipboardBlock) {
        text = AllocateText(size + 1);
        if (text) std::memcpy(text.get(), bytes, size);
      }
      platform.GlobalUnlock(block);
    }
  }
  platform.CloseClipboard();
  return text;
}

// Converts and wraps `text` as the settings say, and gives the line count that
// sizes the output block; nothing when a transform could not allocate.
std::optional<std::int32_t> Transform(Text& text, const QuoteSettings& settings) noexcept {
  if (settings.kanaFlag == 1) {
    Text converted;
    ConvertHalfwidthKana(converted, text.get());
    text = std::move(converted);
    if (!text) return std::nullopt;
  }
  if (settings.lineWidth <= 0) return CountLines(text.get());

  const std::int32_t lineEnds = WrapLines(&text, settings.lineWidth);
  if (!text) return std::nullopt;
  // Where a lead byte stands before CR LF, the wrapping took the CR for a
  // trail byte, but the quoting still sees a line end there: size the block
  // for every line end that the quoting will find.
  return std::max(lineEnds, CountLines(text.get()) - 1);
}

}  // namespace

void QuoteClipboardText(Platform& platform) noexcept {
  if (!platform.IsClipboardFormatAvailable()) return;

  QuoteSettings settings;
  LoadQuoteSettings(settings, platform);

  Text text = CopyClipboardText(platform);
  if (!text) return;
  const std::optional<std::int32_t> lineCount = Transform(text, settings);
  if (!lineCount) return;

  const char* quoteMark = settings.quoteMark.data();
  const std::optional<std::size_t> size = QuotedSize(text.get(), quoteMark, *lineCount);
  if (!size) return;
  OutputBlock output(platform, *size);
  if (output.bytes() == nullptr) return;
  PrefixLines(output.bytes(), text.get(), quoteMark);
  text.reset();

  if (!platform.OpenClipboard()) return;
  output.HandOver();
  platform.CloseClipboard();
}

}  // namespace zanfo
