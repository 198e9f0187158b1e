#include "platform/win32/clipboard_exchange.h"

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

// A block of the open clipboard, read where it lies while this lives.
class ClipboardBlock {
 public:
  ClipboardBlock(Platform& platform, ClipboardFormat format) noexcept
      : platform_(platform),
        handle_(platform.GetClipboardData(format)),
        bytes_(handle_ != nullptr ? static_cast<const char*>(platform.GlobalLock(handle_)) : nullptr),
        size_(bytes_ != nullptr ? platform.GlobalSize(handle_) : 0) {}
  ClipboardBlock(const ClipboardBlock&) = delete;
  ClipboardBlock& operator=(const ClipboardBlock&) = delete;
  ~ClipboardBlock() {
    if (bytes_ != nullptr) platform_.GlobalUnlock(handle_);
  }

  [[nodiscard]] bool present() const noexcept { return handle_ != nullptr; }
  // Empty for a block that cannot be read.
  [[nodiscard]] std::string_view bytes() const noexcept { return {bytes_, size_}; }

 private:
  Platform& platform_;
  MemoryBlock handle_;
  const char* bytes_;
  std::size_t size_;
};

// The bytes of `block` before its first zero unit of `unitSize` bytes, 1 or
// 2, or all of them.
std::string_view BeforeTerminator(std::string_view block, std::size_t unitSize) noexcept {
  if (unitSize == 1) {
    const void* const nul = std::memchr(block.data(), 0, block.size());
    return {block.data(), nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - block.data())
                                         : block.size()};
  }
  std::size_t length = 0;
  while (block.size() - length >= 2 && (block[length] != 0 || block[length + 1] != 0)) length += 2;
  return {block.data(), length};
}

// The first `length` units of the UTF-16 text in `bytes`.
std::u16string_view Units(std::string_view bytes, std::size_t length) noexcept {
  return {reinterpret_cast<const char16_t*>(bytes.data()), length};
}

// Copies `bytes` into a new block in `copy`. Gives the outcome when the run
// cannot go on.
std::optional<Outcome> CopyOf(Platform& platform, std::string_view bytes, std::size_t limit,
                              std::optional<OwnedBlock>& copy) noexcept {
  if (bytes.size() > limit) return Outcome::kTooLarge;
  if (copy.emplace(platform, bytes.size()).memory() == nullptr) {
    copy.reset();
    return Outcome::kOutOfMemory;
  }
  std::memcpy(copy->memory(), bytes.data(), bytes.size());
  return std::nullopt;
}

// Copies the block of `format` into `copy`, which stays empty when there is
// no such block.
std::optional<Outcome> CopyBlock(Platform& platform, ClipboardFormat format, std::size_t limit,
                                 std::optional<OwnedBlock>& copy) noexcept {
  const ClipboardBlock block(platform, format);
  if (!block.present()) return std::nullopt;
  if (block.bytes().empty()) return Outcome::kClipboardUnavailable;
  return CopyOf(platform, block.bytes(), limit, copy);
}

// Copies the marker `format` when the clipboard carries it: its block, or
// the default value when it gives none that can be read.
std::optional<Outcome> CopyMarker(Platform& platform, ClipboardFormat format, std::size_t limit,
                                  std::optional<OwnedBlock>& copy) noexcept {
  if (!platform.IsClipboardFormatAvailable(format)) return std::nullopt;
  if (!CopyBlock(platform, format, limit, copy) && copy) return std::nullopt;
  // A new block is zero-filled: a DWORD 0.
  if (copy.emplace(platform, kDefaultMarkerSize).memory() != nullptr) return std::nullopt;
  copy.reset();
  return Outcome::kOutOfMemory;
}

// Puts `block` on the open clipboard, unless it is there already.
bool PutOnce(std::optional<OwnedBlock>& block, ClipboardFormat format) noexcept {
  return !block || !block->held() || block->PutOnClipboard(format);
}

}  // namespace

OwnedBlock::~OwnedBlock() {
  if (block_ == nullptr) return;
  if (memory_ != nullptr) platform_.GlobalUnlock(block_);
  platform_.GlobalFree(block_);
}

void* OwnedBlock::Resize(std::size_t, std::size_t size) noexcept {
  if (memory_ != nullptr) platform_.GlobalUnlock(block_);
  memory_ = nullptr;
  if (block_ == nullptr) {
    block_ = platform_.GlobalAlloc(size);
  } else if (const MemoryBlock resized = platform_.GlobalReAlloc(block_, size)) {
    block_ = resized;
  } else {
    return nullptr;
  }
  if (block_ != nullptr) memory_ = platform_.GlobalLock(block_);
  size_ = size;
  return memory_;
}

bool OwnedBlock::PutOnClipboard(ClipboardFormat format) noexcept {
  if (!platform_.SetClipboardData(format, block_)) return false;
  platform_.GlobalUnlock(std::exchange(block_, nullptr));
  memory_ = nullptr;
  return true;
}

std::optional<Outcome> ClipboardExchange::Read(TextChoice& choice) noexcept {
  // Without the markers' numbers the run cannot tell a marked text from
  // another, and would replace a secret with one that history keeps.
  for (std::size_t marker = 0; marker < kPrivacyMarkers.size(); ++marker) {
    markerFormats_[marker] = platform_.RegisterClipboardFormatA(kPrivacyMarkers[marker]);
    if (markerFormats_[marker] == ClipboardFormat::kNone) return Outcome::kClipboardUnavailable;
  }
  // A clipboard opened without a window has no owner once emptied, and
  // refuses every block then.
  if (!platform_.CreateClipboardWindow() || !OpenClipboardPatiently(platform_)) {
    return Outcome::kClipboardUnavailable;
  }
  const std::optional<Outcome> outcome = ReadOpenClipboard(choice);
  sequence_ = platform_.GetClipboardSequenceNumber();
  platform_.CloseClipboard();
  return outcome;
}

std::optional<Outcome> ClipboardExchange::ReadOpenClipboard(TextChoice& choice) noexcept {
  std::optional<Outcome> outcome = CopyBlock(platform_, ClipboardFormat::kLocale, limit_, locale_);
  if (!outcome) outcome = CopyBlock(platform_, ClipboardFormat::kText, limit_, ansi_);
  if (!outcome && !ansi_) outcome = Outcome::kClipboardUnavailable;
  for (std::size_t marker = 0; marker < kPrivacyMarkers.size() && !outcome; ++marker) {
    outcome = CopyMarker(platform_, markerFormats_[marker], limit_, markers_[marker]);
  }
  if (outcome) return outcome;
  // The Unicode text is copied only when it is the one quoted: the limit is
  // the quoted text's, and the system's Unicode copy of an ANSI text is
  // twice as large.
  const ClipboardBlock unicode(platform_, ClipboardFormat::kUnicodeText);
  if (unicode.present() && unicode.bytes().empty()) return Outcome::kClipboardUnavailable;
  ansiText_ = BeforeTerminator(ansi_->bytes(), 1);
  const std::size_t unicodeLength = BeforeTerminator(unicode.bytes(), sizeof(char16_t)).size() / sizeof(char16_t);
  const std::optional<std::u16string_view> unicodeText =
      unicode.present() ? std::optional(Units(unicode.bytes(), unicodeLength)) : std::nullopt;
  if (const std::optional<Outcome> ended = choice.Choose(ansiText_, unicodeText, Locale())) return ended;
  if (!choice.quotesUnicode()) return std::nullopt;
  if (const std::optional<Outcome> ended = CopyOf(platform_, unicode.bytes(), limit_, unicode_)) return ended;
  unicodeText_ = Units(unicode_->bytes(), unicodeLength);
  return std::nullopt;
}

// CF_LOCALE holds the locale in its first four bytes.
std::optional<std::uint32_t> ClipboardExchange::Locale() const noexcept {
  std::uint32_t locale = 0;
  if (!locale_ || locale_->bytes().size() < sizeof locale) return std::nullopt;
  std::memcpy(&locale, locale_->bytes().data(), sizeof locale);
  return locale;
}

Outcome ClipboardExchange::Replace(OwnedBlock& quoted, ClipboardFormat format) noexcept {
  if (Unchanged(quoted, format)) return Outcome::kQuoted;
  if (!OpenClipboardPatiently(platform_)) return Outcome::kClipboardUnavailable;
  // What another program put there since the read is newer than the quoted
  // text, and stays.
  const Outcome outcome =
      platform_.GetClipboardSequenceNumber() == sequence_ ? Write(quoted, format) : Outcome::kClipboardChanged;
  platform_.CloseClipboard();
  return outcome;
}

// Compares the texts up to their terminators, as every program reads them.
bool ClipboardExchange::Unchanged(const OwnedBlock& quoted, ClipboardFormat format) const noexcept {
  const bool units = format == ClipboardFormat::kUnicodeText;
  const std::size_t unitSize = units ? sizeof(char16_t) : 1;
  const std::string_view text =
      units ? std::string_view(reinterpret_cast<const char*>(unicodeText_.data()), unicodeText_.size() * unitSize)
            : ansiText_;
  const std::string_view block = quoted.bytes();
  return block.size() >= text.size() + unitSize && std::memcmp(block.data(), text.data(), text.size()) == 0 &&
         BeforeTerminator({block.data() + text.size(), unitSize}, unitSize).empty();
}

Outcome ClipboardExchange::Write(OwnedBlock& quoted, ClipboardFormat format) noexcept {
  if (!platform_.EmptyClipboard()) return Outcome::kClipboardUnavailable;
  if (PutAlongside() && quoted.PutOnClipboard(format)) return Outcome::kQuoted;
  PutBack();
  return Outcome::kClipboardUnavailable;
}

// The markers and the locale go first, so that no text is ever there without
// them. Each is put once: a put-back puts only those the clipboard refused.
bool ClipboardExchange::PutAlongside() noexcept {
  for (std::size_t marker = 0; marker < kPrivacyMarkers.size(); ++marker) {
    if (!PutOnce(markers_[marker], markerFormats_[marker])) return false;
  }
  return PutOnce(locale_, ClipboardFormat::kLocale);
}

// An emptied clipboard that refused the new text still holds what was
// read: the run's copies go back.
void ClipboardExchange::PutBack() noexcept {
  if (!PutAlongside() || !ansi_->PutOnClipboard(ClipboardFormat::kText)) return;
  static_cast<void>(PutOnce(unicode_, ClipboardFormat::kUnicodeText));
}

}  // namespace zanfo
