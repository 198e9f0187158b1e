// The run's two visits to the clipboard. The first copies out the text the
// run quotes and everything a put-back needs: the ANSI text, the locale it is
// in and the markers that keep it out of clipboard history. The second puts
// the quoted text in their place, with the same locale and markers, unless
// another program changed the clipboard in between.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/outcome.h"
#include "platform/win32/platform.h"
#include "platform/win32/quoted_block.h"
#include "platform/win32/text_choice.h"

namespace zanfo {

// Password managers mark what they copy with these registered formats;
// clipboard history (Win+V) and the cloud clipboard pass a text so marked by.
inline constexpr std::array<const char*, 3> kPrivacyMarkers = {
    "ExcludeClipboardContentFromMonitorProcessing",
    "CanIncludeInClipboardHistory",
    "CanUploadToCloudClipboard",
};

// A block the run allocated: locked while the run holds it, and freed on
// every path that does not end with the clipboard taking it.
class OwnedBlock final : public ResizableBlock {
 public:
  // No block yet: Resize makes one.
  explicit OwnedBlock(Platform& platform) noexcept : platform_(platform) {}
  OwnedBlock(Platform& platform, std::size_t size) noexcept : platform_(platform) {
    static_cast<void>(Resize(0, size));
  }
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;
  ~OwnedBlock();

  // Null when the block could not be had.
  [[nodiscard]] void* memory() const noexcept { return memory_; }
  // Every byte of the block; none when it could not be had.
  [[nodiscard]] std::string_view bytes() const noexcept {
    return {static_cast<const char*>(memory_), memory_ != nullptr ? size_ : 0};
  }
  // Whether the block is still the run's.
  [[nodiscard]] bool held() const noexcept { return block_ != nullptr; }

  // GlobalReAlloc keeps every byte, `used` or not.
  [[nodiscard]] void* Resize(std::size_t used, std::size_t size) noexcept override;

  // Gives the block to the open clipboard. Once the clipboard has taken it,
  // the block is unlocked and no longer the run's.
  [[nodiscard]] bool PutOnClipboard(ClipboardFormat format) noexcept;

 private:
  Platform& platform_;
  MemoryBlock block_ = nullptr;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
};

class ClipboardExchange {
 public:
  // Takes texts of at most `limit` bytes.
  ClipboardExchange(Platform& platform, std::size_t limit) noexcept : platform_(platform), limit_(limit) {}

  // Opens the clipboard for a window of the run's own, copies the ANSI text,
  // its locale and the markers, and lets `choice` decide between the ANSI
  // text and the Unicode text, which it reads where the clipboard holds it;
  // copies the Unicode text when that is the one quoted. Gives the outcome
  // when the run cannot go on: no window, a clipboard that cannot be opened
  // or holds no text it can give, a text over the limit, no memory for a
  // copy, or what `choice` says.
  [[nodiscard]] std::optional<Outcome> Read(TextChoice& choice) noexcept;

  // The texts read, each up to its NUL; the Unicode text only when it is the
  // one quoted.
  [[nodiscard]] std::string_view AnsiText() const noexcept { return ansiText_; }
  [[nodiscard]] std::u16string_view UnicodeText() const noexcept { return unicodeText_; }

  // Puts `quoted`, which holds a text in `format`, on the clipboard in
  // place of everything there, with the locale and the markers that were
  // read. A text that equals the one read leaves the clipboard as it is,
  // with whatever else it holds, and so does a clipboard that another
  // program changed since the read. When the clipboard refuses the new
  // contents once it has been emptied, it gets back what was read. Nothing
  // is allocated once the clipboard is empty.
  [[nodiscard]] Outcome Replace(OwnedBlock& quoted, ClipboardFormat format) noexcept;

 private:
  [[nodiscard]] std::optional<Outcome> ReadOpenClipboard(TextChoice& choice) noexcept;
  [[nodiscard]] std::optional<std::uint32_t> Locale() const noexcept;
  [[nodiscard]] bool Unchanged(const OwnedBlock& quoted, ClipboardFormat format) const noexcept;
  [[nodiscard]] Outcome Write(OwnedBlock& quoted, ClipboardFormat format) noexcept;
  [[nodiscard]] bool PutAlongside() noexcept;
  void PutBack() noexcept;

  Platform& platform_;
  std::size_t limit_;
  std::optional<OwnedBlock> ansi_;
  std::optional<OwnedBlock> unicode_;
  // Where the copies' texts end.
  std::string_view ansiText_;
  std::u16string_view unicodeText_;
  std::optional<OwnedBlock> locale_;
  std::array<ClipboardFormat, kPrivacyMarkers.size()> markerFormats_{};
  // Empty for each marker the clipboard did not carry.
  std::array<std::optional<OwnedBlock>, kPrivacyMarkers.size()> markers_;
  // The clipboard's sequence number when the texts were read.
  std::uint32_t sequence_ = 0;
};

}  // namespace zanfo
