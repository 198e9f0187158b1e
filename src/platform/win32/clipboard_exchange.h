// The run's two visits to the clipboard. The first copies out the texts and
// the markers that keep them out of clipboard history; the second puts the
// quoted text in their place, with the same markers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/outcome.h"
#include "core/text/text.h"
#include "platform/win32/platform.h"

namespace zanfo {

// Password managers mark what they copy with these registered formats;
// clipboard history (Win+V) and the cloud clipboard pass a text so marked by.
inline constexpr std::array<const char*, 3> kPrivacyMarkers = {
    "ExcludeClipboardContentFromMonitorProcessing",
    "CanIncludeInClipboardHistory",
    "CanUploadToCloudClipboard",
};

// A block of the clipboard as the run copied it.
struct BlockCopy {
  // The block's bytes and a zero unit after them; empty when there was none.
  Text bytes;
  // The block's own size, without that zero unit.
  std::size_t size = 0;
};

// A block the run allocated: locked while the run fills it, and freed on
// every path that does not end with the clipboard taking it.
class OwnedBlock {
 public:
  OwnedBlock(Platform& platform, std::size_t size) noexcept;
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;
  ~OwnedBlock();

  // Null when the block could not be had.
  [[nodiscard]] void* memory() const noexcept { return memory_; }

  // Gives the block to the open clipboard. Once the clipboard has taken it,
  // the block is unlocked and no longer the run's.
  [[nodiscard]] bool PutOnClipboard(ClipboardFormat format) noexcept;

 private:
  Platform& platform_;
  MemoryBlock block_;
  void* memory_;
};

class ClipboardExchange {
 public:
  explicit ClipboardExchange(Platform& platform) noexcept : platform_(platform) {}

  [[nodiscard]] Platform& platform() const noexcept { return platform_; }

  // Copies the clipboard's texts and markers. Gives the outcome when the run
  // cannot go on: the clipboard cannot be opened or holds no text it can
  // give, or a copy cannot be had.
  [[nodiscard]] std::optional<Outcome> Read() noexcept;

  // The ANSI text read; always there once Read succeeded.
  [[nodiscard]] const char* AnsiText() const noexcept { return ansi_.bytes.get(); }
  // Whether the clipboard offered Unicode text, and that text.
  [[nodiscard]] bool HasUnicodeText() const noexcept { return unicode_.bytes != nullptr; }
  [[nodiscard]] std::u16string_view UnicodeText() const noexcept {
    return reinterpret_cast<const char16_t*>(unicode_.bytes.get());
  }

  // Puts `quoted`, which holds a text in `format`, on the clipboard in
  // place of everything there, with the markers that were read. A text that
  // equals the one read leaves the clipboard as it is, with whatever else it
  // holds. When the clipboard refuses the new contents once it has been
  // emptied, it gets back what was read.
  [[nodiscard]] Outcome Replace(OwnedBlock& quoted, ClipboardFormat format) noexcept;

 private:
  [[nodiscard]] bool Unchanged(const OwnedBlock& quoted, ClipboardFormat format) const noexcept;
  [[nodiscard]] bool PutMarkers() noexcept;
  void PutBack() noexcept;

  Platform& platform_;
  BlockCopy ansi_;
  BlockCopy unicode_;
  std::array<ClipboardFormat, kPrivacyMarkers.size()> markerFormats_{};
  // Empty for each marker the clipboard did not carry.
  std::array<BlockCopy, kPrivacyMarkers.size()> markers_;
};

}  // namespace zanfo
