#include "platform/win32/clipboard_exchange.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace zanfo {

namespace {

// Clipboard managers, remote desktop clients and office programs hold the
// clipboard open for a few milliseconds at a time: a run that meets one
// waits for it, up to about a tenth of a second.
constexpr int kOpenAttempts = 10;
constexpr std::uint32_t kOpenRetryMilliseconds = 10;

// A marker's value where the clipboard lists the marker but gives no block:
// a DWORD 0, which keeps the text out of history and cloud as well.
constexpr std::size_t kDefaultMarkerSize = sizeof(std::uint32_t);

bool OpenClipboardPatiently(Platform& platform) noexcept {
  for (int attempt = 1;; ++attempt) {
    if (platform.OpenClipboard()) return true;
    if (attempt == kOpenAttempts) return false;
    platform.Sleep(kOpenRetryMilliseconds);
  }
}

// Copies the block of `format` into `copy`, with a zero `unitSize` bytes
// long after it; `copy` stays empty when there is no such block. Gives the
// outcome when the run cannot go on.
std::optional<Outcome> CopyBlock(Platform& platform, ClipboardFormat format, std::size_t unitSize,
                                 BlockCopy& copy) noexcept {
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
  } else if ((copy.bytes = AllocateText(size + unitSize))) {
    std::memcpy(copy.bytes.get(), bytes, size);
    copy.size = size;
  } else {
    outcome = Outcome::kOutOfMemory;
  }
  platform.GlobalUnlock(block);
  return outcome;
}

// Copies the marker `format` when the clipboard carries it: its block, or
// the default value when it gives none that can be read.
std::optional<Outcome> CopyMarker(Platform& platform, ClipboardFormat format, BlockCopy& copy) noexcept {
  if (!platform.IsClipboardFormatAvailable(format)) return std::nullopt;
  if (!CopyBlock(platform, format, 0, copy) && copy.bytes) return std::nullopt;
  copy.bytes = AllocateText(kDefaultMarkerSize);
  copy.size = kDefaultMarkerSize;
  return copy.bytes ? std::nullopt : std::optional(Outcome::kOutOfMemory);
}

// Puts a new block holding `copy` on the open clipboard.
bool PutCopy(Platform& platform, const BlockCopy& copy, ClipboardFormat format) noexcept {
  OwnedBlock block(platform, copy.size);
  if (block.memory() == nullptr) return false;
  std::memcpy(block.memory(), copy.bytes.get(), copy.size);
  return block.PutOnClipboard(format);
}

}  // namespace

OwnedBlock::OwnedBlock(Platform& platform, std::size_t size) noexcept
    : platform_(platform),
      block_(platform.GlobalAlloc(size)),
      memory_(block_ ? platform.GlobalLock(block_) : nullptr) {}

OwnedBlock::~OwnedBlock() {
  if (block_ == nullptr) return;
  if (memory_ != nullptr) platform_.GlobalUnlock(block_);
  platform_.GlobalFree(block_);
}

bool OwnedBlock::PutOnClipboard(ClipboardFormat format) noexcept {
  if (!platform_.SetClipboardData(format, block_)) return false;
  platform_.GlobalUnlock(std::exchange(block_, nullptr));
  return true;
}

std::optional<Outcome> ClipboardExchange::Read() noexcept {
  // Without the markers' numbers the run cannot tell a marked text from
  // another, and would replace a secret with one that history keeps.
  for (std::size_t marker = 0; marker < kPrivacyMarkers.size(); ++marker) {
    markerFormats_[marker] = platform_.RegisterClipboardFormatA(kPrivacyMarkers[marker]);
    if (markerFormats_[marker] == ClipboardFormat::kNone) return Outcome::kClipboardUnavailable;
  }
  if (!OpenClipboardPatiently(platform_)) return Outcome::kClipboardUnavailable;
  std::optional<Outcome> outcome = CopyBlock(platform_, ClipboardFormat::kText, 1, ansi_);
  if (!outcome && !ansi_.bytes) outcome = Outcome::kClipboardUnavailable;
  if (!outcome) outcome = CopyBlock(platform_, ClipboardFormat::kUnicodeText, sizeof(char16_t), unicode_);
  for (std::size_t marker = 0; marker < kPrivacyMarkers.size() && !outcome; ++marker) {
    outcome = CopyMarker(platform_, markerFormats_[marker], markers_[marker]);
  }
  platform_.CloseClipboard();
  return outcome;
}

Outcome ClipboardExchange::Replace(OwnedBlock& quoted, ClipboardFormat format) noexcept {
  if (Unchanged(quoted, format)) return Outcome::kQuoted;
  if (!OpenClipboardPatiently(platform_)) return Outcome::kClipboardUnavailable;
  if (!platform_.EmptyClipboard()) {
    platform_.CloseClipboard();
    return Outcome::kClipboardUnavailable;
  }
  // The markers go first, so that no text is ever there without them.
  const bool replaced = PutMarkers() && quoted.PutOnClipboard(format);
  if (!replaced) PutBack();
  platform_.CloseClipboard();
  return replaced ? Outcome::kQuoted : Outcome::kClipboardUnavailable;
}

// Compares the texts up to their terminators, as every program reads them.
bool ClipboardExchange::Unchanged(const OwnedBlock& quoted, ClipboardFormat format) const noexcept {
  if (format == ClipboardFormat::kUnicodeText) {
    return std::u16string_view(static_cast<const char16_t*>(quoted.memory())) == UnicodeText();
  }
  return std::strcmp(static_cast<const char*>(quoted.memory()), AnsiText()) == 0;
}

bool ClipboardExchange::PutMarkers() noexcept {
  for (std::size_t marker = 0; marker < kPrivacyMarkers.size(); ++marker) {
    if (markers_[marker].bytes && !PutCopy(platform_, markers_[marker], markerFormats_[marker])) return false;
  }
  return true;
}

// An emptied clipboard that refused the new text still holds what was
// read, the markers first again.
void ClipboardExchange::PutBack() noexcept {
  if (!PutMarkers() || !PutCopy(platform_, ansi_, ClipboardFormat::kText)) return;
  if (HasUnicodeText()) static_cast<void>(PutCopy(platform_, unicode_, ClipboardFormat::kUnicodeText));
}

}  // namespace zanfo
