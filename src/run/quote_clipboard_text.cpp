#include "run/quote_clipboard_text.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "run/prefix_lines.h"
#include "run/transform_text.h"
#include "settings/quote_settings.h"
#include "sjis/text.h"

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

}  // namespace

void QuoteClipboardText(Platform& platform) noexcept {
  if (!platform.IsClipboardFormatAvailable()) return;

  QuoteSettings settings;
  LoadQuoteSettings(settings, platform);

  Text text = CopyClipboardText(platform);
  if (!text) return;
  const std::optional<std::int32_t> lineCount = TransformText(text, settings);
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
