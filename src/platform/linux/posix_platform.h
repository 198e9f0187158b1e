// The run's platform on Linux: a text channel stands in for the
// clipboard, and a codec turns its text into code page 932 and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/text_channel.h"
#include "platform/linux/text_codec.h"
#include "run/platform.h"

namespace zanfo::linux_edge {

// The executable's directory, '/' included, found the way the run finds it.
[[nodiscard]] std::string ExecutableDirectory();

class PosixPlatform final : public Platform {
 public:
  PosixPlatform(TextChannel& channel, TextCodec& codec) noexcept;
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;
  ~PosixPlatform() override;

  [[nodiscard]] bool IsClipboardFormatAvailable() override;
  // The channel needs no opening; a write waits for CloseClipboard.
  [[nodiscard]] bool OpenClipboard() override;
  // Reads and converts the channel's text; null when there is none or it
  // cannot be converted without loss.
  [[nodiscard]] MemoryBlock GetClipboardData() override;
  // The old text stays until the new one is written.
  [[nodiscard]] bool EmptyClipboard() override;
  // Converts the quoted text for the channel; false when it cannot be.
  [[nodiscard]] bool SetClipboardData(MemoryBlock block) override;
  // Writes the quoted text that SetClipboardData took, if any.
  void CloseClipboard() override;

  [[nodiscard]] MemoryBlock GlobalAlloc(std::size_t size) override;
  [[nodiscard]] void* GlobalLock(MemoryBlock block) override;
  void GlobalUnlock(MemoryBlock block) override;
  [[nodiscard]] std::size_t GlobalSize(MemoryBlock block) override;
  void GlobalFree(MemoryBlock block) override;

  // From /proc/self/exe.
  std::uint32_t GetModuleFileNameA(char* buffer, std::uint32_t size) override;
  [[nodiscard]] std::size_t DirectoryLength(std::string_view path) const override;

  // Whether the quoted text reached the channel.
  [[nodiscard]] bool Delivered() const noexcept { return delivered_; }
  // Whether a problem was told on standard error.
  [[nodiscard]] bool Reported() const noexcept { return reported_; }

 private:
  void Report(std::string_view problem) noexcept;
  // Runs `step`; should it throw (out of memory), tells why and gives `failure`.
  template <typename Result, typename Step>
  Result Guarded(Result failure, Step step) noexcept;
  void ReleaseHeldBlock() noexcept;

  TextChannel& channel_;
  TextCodec& codec_;
  // The block the "clipboard" holds: the text read, or the text handed over.
  MemoryBlock held_ = nullptr;
  // The quoted text in the channel's form, waiting for CloseClipboard; it
  // may view the block held.
  std::optional<Converted> outgoing_;
  bool delivered_ = false;
  bool reported_ = false;
};

}  // namespace zanfo::linux_edge
