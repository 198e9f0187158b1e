// An in-memory clipboard for the run's tests and fuzzers: it keeps blocks the
// way the Windows clipboard does, records every call in order, can make any
// call fail, and reports misuse (a block freed twice, a clipboard left open)
// to whoever drives it. Calls that take a clipboard format are recorded with
// its name: "GetClipboardData(CF_TEXT)", "RegisterClipboardFormatA(Name)".
//
// Unlike the system, it makes no text format from the other: a test puts
// each format it wants there, and says that there is text as soon as either
// is there. Its code pages are iconv's, and the system's is 932 unless a test
// says otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/iconv_code_page.h"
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
  void PutText(std::string_view block) { Put(ClipboardFormat::kText, block); }
  // The clipboard holds one Unicode text block of exactly these units.
  void PutUnicodeText(std::u16string_view block);
  // The clipboard holds something other than text, such as a picture.
  void PutOtherFormat() { Put(kPicture, "picture"); }
  // The clipboard's texts are in the ANSI code page of `locale`, an LCID:
  // 0x0409 (1252), 0x0411 (932), 0x0804 (936), or 0x0439, which has none.
  void PutLocale(std::uint32_t locale);
  // Another program empties the clipboard.
  void Clear();
  // The clipboard holds a block of `bytes` in the format registered as
  // `name`, which is registered as the system would.
  void PutRegistered(const std::string& name, std::string_view bytes) { Put(Register(name), bytes); }
  // What GetModuleFileNameW reports, in UTF-8; a path in a missing directory
  // by default.
  void SetExecutablePath(std::string path) { executablePath_ = std::move(path); }
  // The system's ANSI code page: 932, 936, 1252 or 65001.
  void SetSystemCodePage(std::uint32_t number) { systemCodePage_ = number; }
  // The `occurrence`-th call of `operation` fails, and so do the `times` - 1
  // calls of it that follow.
  void FailOn(std::string_view operation, int occurrence = 1, int times = 1);
  // Another program does `action` just before the `occurrence`-th call of
  // `operation`.
  void BeforeCall(std::string_view operation, int occurrence, std::function<void()> action);

  // Every byte of the text block on the clipboard, if there is one.
  [[nodiscard]] std::optional<std::string> TextBlock() const { return BlockIn(ClipboardFormat::kText); }
  // Every unit of the Unicode text block on the clipboard, if there is one.
  [[nodiscard]] std::optional<std::u16string> UnicodeTextBlock() const;
  // Every byte of the block in the format registered as `name`, if there is one.
  [[nodiscard]] std::optional<std::string> RegisteredBlock(const std::string& name) const;
  // Every byte of the CF_LOCALE block, if there is one.
  [[nodiscard]] std::optional<std::string> LocaleBlock() const { return BlockIn(ClipboardFormat::kLocale); }
  [[nodiscard]] bool HoldsOtherFormat() const { return held_.contains(kPicture); }
  [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
  // Blocks allocated by the run that the clipboard has not taken.
  [[nodiscard]] std::size_t BlocksHeldByRun() const;
  [[nodiscard]] bool IsOpen() const { return open_; }

  bool IsClipboardFormatAvailable(ClipboardFormat format) override;
  ClipboardFormat RegisterClipboardFormatA(const char* name) override;
  bool CreateClipboardWindow() override;
  bool OpenClipboard() override;
  MemoryBlock GetClipboardData(ClipboardFormat format) override;
  bool EmptyClipboard() override;
  bool SetClipboardData(ClipboardFormat format, MemoryBlock block) override;
  void CloseClipboard() override;
  std::uint32_t GetClipboardSequenceNumber() override;
  CodePage& SystemCodePage() override { return CodePageNumbered(systemCodePage_); }
  CodePage& LocaleCodePage(std::uint32_t locale) override;
  CodePage& ShiftJisCodePage() override { return CodePageNumbered(932); }
  void Sleep(std::uint32_t milliseconds) override;
  MemoryBlock GlobalAlloc(std::size_t size) override;
  MemoryBlock GlobalReAlloc(MemoryBlock block, std::size_t size) override;
  void* GlobalLock(MemoryBlock block) override;
  void GlobalUnlock(MemoryBlock block) override;
  std::size_t GlobalSize(MemoryBlock block) override;
  void GlobalFree(MemoryBlock block) override;
  std::uint32_t GetModuleFileNameW(char16_t* buffer, std::uint32_t size) override;
  std::FILE* OpenForReading(const char16_t* path) override;

 private:
  // CF_DIB.
  static constexpr auto kPicture = static_cast<ClipboardFormat>(8);

  struct Block {
    // Exactly as many bytes as the block's size, so that the sanitizers
    // catch a write past its end.
    std::vector<char> bytes;
    int locks = 0;
    bool ownedByClipboard = false;
  };

  // Records the call and tells whether it is one that must fail.
  bool Called(std::string_view operation);
  bool Called(std::string_view operation, ClipboardFormat format);
  [[nodiscard]] std::string NameOf(ClipboardFormat format) const;
  // The number of the format registered as `name`, registering it first when needed.
  ClipboardFormat Register(const std::string& name);
  void Put(ClipboardFormat format, std::string_view bytes);
  posix::IconvCodePage& CodePageNumbered(std::uint32_t number);
  [[nodiscard]] std::optional<std::string> BlockIn(ClipboardFormat format) const;
  // The live block behind `handle`, or null after reporting the misuse.
  Block* Find(MemoryBlock handle, std::string_view operation);
  void Release(Block* block);
  void ExpectOpen(std::string_view operation) const;
  void Expect(bool holds, std::string_view misuse) const;

  MisuseReport report_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::map<ClipboardFormat, Block*> held_;
  // Registered formats take the numbers from 0xC000 on, in this order.
  std::vector<std::string> registered_;
  bool open_ = false;
  bool window_ = false;
  std::uint32_t sequence_ = 0;
  std::uint32_t systemCodePage_ = 932;
  std::map<std::uint32_t, posix::IconvCodePage> codePages_;
  std::string executablePath_ = "/nonexistent-zanfo-dir/Zanfo.exe";
  std::vector<std::string> calls_;
  std::map<std::string, int, std::less<>> callCounts_;
  std::string failingOperation_;
  int failingOccurrence_ = 0;
  int failingTimes_ = 0;
  std::string actionOperation_;
  int actionOccurrence_ = 0;
  std::function<void()> action_;
};

}  // namespace zanfo::test
