// An in-memory clipboard for the run's tests and fuzzers: it keeps blocks the
// way the Windows clipboard does, records every call in order, can make any
// one call fail, and reports misuse (a block freed twice, a clipboard left
// open) to whoever drives it. Calls that take a clipboard format are recorded
// with it: "GetClipboardData(CF_TEXT)".
//
// Unlike the system, it makes no text format from the other: a test puts
// each format it wants there, and says that there is text as soon as either
// is there.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/platform.h"

namespace zanfo::test {

// Told of each misuse, in words; a unit test fails, a fuzzer stops.
using MisuseReport = std::function<void(const std::string& misuse)>;

class MemoryClipboard final : public Platform {
 public:
  explicit MemoryClipboard(MisuseReport report) : report_(std::move(report)) {}
  MemoryClipboard(const MemoryClipboard&) = delete;
  MemoryClipboard& operator=(const MemoryClipboard&) = delete;
  ~MemoryClipboard() override;

  // The clipboard holds one text block of exactly these bytes.
  void PutText(std::string_view block);
  // The clipboard holds one Unicode text block of exactly these units.
  void PutUnicodeText(std::u16string_view block);
  // The clipboard holds something other than text, such as a picture.
  void PutOtherFormat() { otherFormat_ = true; }
  // What GetModuleFileNameA reports; a path in a missing directory by default.
  void SetExecutablePath(std::string path) { executablePath_ = std::move(path); }
  // The `occurrence`-th call of `operation` fails.
  void FailOn(std::string_view operation, int occurrence = 1);

  // Every byte of the text block on the clipboard, if there is one.
  [[nodiscard]] std::optional<std::string> TextBlock() const;
  // Every unit of the Unicode text block on the clipboard, if there is one.
  [[nodiscard]] std::optional<std::u16string> UnicodeTextBlock() const;
  [[nodiscard]] bool HoldsOtherFormat() const { return otherFormat_; }
  [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
  // Blocks allocated by the run that the clipboard has not taken.
  [[nodiscard]] std::size_t BlocksHeldByRun() const;
  [[nodiscard]] bool IsOpen() const { return open_; }

  bool IsClipboardFormatAvailable(ClipboardFormat format) override;
  bool OpenClipboard() override;
  MemoryBlock GetClipboardData(ClipboardFormat format) override;
  bool EmptyClipboard() override;
  bool SetClipboardData(ClipboardFormat format, MemoryBlock block) override;
  void CloseClipboard() override;
  MemoryBlock GlobalAlloc(std::size_t size) override;
  void* GlobalLock(MemoryBlock block) override;
  void GlobalUnlock(MemoryBlock block) override;
  std::size_t GlobalSize(MemoryBlock block) override;
  void GlobalFree(MemoryBlock block) override;
  std::uint32_t GetModuleFileNameA(char* buffer, std::uint32_t size) override;
  [[nodiscard]] std::size_t DirectoryLength(std::string_view path) const override;

 private:
  struct Block {
    // Exactly as many bytes as the block's size, so that the sanitizers
    // catch a write past its end.
    std::vector<char> bytes;
    int locks = 0;
    bool ownedByClipboard = false;
  };

  // Records the call and tells whether it is the one that must fail.
  bool Called(std::string_view operation);
  bool Called(std::string_view operation, ClipboardFormat format);
  // The block the clipboard holds in `format`.
  Block*& Held(ClipboardFormat format) { return format == ClipboardFormat::kText ? text_ : unicodeText_; }
  void Hold(Block*& held, std::string_view bytes);
  // The live block behind `handle`, or null after reporting the misuse.
  Block* Find(MemoryBlock handle, std::string_view operation);
  void Release(Block* block);
  void ExpectOpen(std::string_view operation) const;
  void Expect(bool holds, std::string_view misuse) const;

  MisuseReport report_;
  std::vector<std::unique_ptr<Block>> blocks_;
  Block* text_ = nullptr;
  Block* unicodeText_ = nullptr;
  bool otherFormat_ = false;
  bool open_ = false;
  std::string executablePath_ = "/nonexistent-zanfo-dir/Zanfo.exe";
  std::vector<std::string> calls_;
  std::map<std::string, int, std::less<>> callCounts_;
  std::string failingOperation_;
  int failingOccurrence_ = 0;
};

}  // namespace zanfo::test
