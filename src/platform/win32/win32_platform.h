// The run's platform on Windows: every operation is the Win32 function of the
// same name.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/win32/ansi_code_page.h"
#include "platform/win32/platform.h"

namespace zanfo {

// Holds the one window that owns the clipboard and up to three code pages, handing the pages out
// by reference, so it must outlive whoever uses them. CreateClipboardWindow has to succeed before
// OpenClipboard, which passes `window_` along.
class Win32Platform final : public Platform {
 public:
  Win32Platform() noexcept;
  // A copy would destroy the same window a second time.
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;
  ~Win32Platform() override;

  bool IsClipboardFormatAvailable(ClipboardFormat format) override;
  ClipboardFormat RegisterClipboardFormatA(const char* name) override;
  // The window is message-only: never shown, and never among the windows
  // that other programs enumerate.
  bool CreateClipboardWindow() override;
  bool OpenClipboard() override;
  MemoryBlock GetClipboardData(ClipboardFormat format) override;
  bool EmptyClipboard() override;
  bool SetClipboardData(ClipboardFormat format, MemoryBlock block) override;
  void CloseClipboard() override;
  std::uint32_t GetClipboardSequenceNumber() override;

  CodePage& SystemCodePage() override;
  // Gives `system_` when the lookup fails or yields 0 or the system's own number. Otherwise the
  // page lives in `locale_`, and a later call that finds another number replaces it in place,
  // under references already given out.
  CodePage& LocaleCodePage(std::uint32_t locale) override;
  // On a system whose code page is 932 this is the very object SystemCodePage gives, so comparing
  // addresses shows they are one.
  CodePage& ShiftJisCodePage() override;

  void Sleep(std::uint32_t milliseconds) override;

  MemoryBlock GlobalAlloc(std::size_t size) override;
  // On null the old block is still allocated and still the caller's to free.
  MemoryBlock GlobalReAlloc(MemoryBlock block, std::size_t size) override;
  void* GlobalLock(MemoryBlock block) override;
  void GlobalUnlock(MemoryBlock block) override;
  std::size_t GlobalSize(MemoryBlock block) override;
  void GlobalFree(MemoryBlock block) override;

  std::uint32_t GetModuleFileNameW(char16_t* buffer, std::uint32_t size) override;
  std::FILE* OpenForReading(const char16_t* path) override;

 private:
  HWND window_ = nullptr;
  AnsiCodePage system_;
  std::optional<AnsiCodePage> locale_;
  std::optional<AnsiCodePage> shiftJis_;
};

}  // namespace zanfo
