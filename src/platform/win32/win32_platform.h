// The run's platform on Windows: every operation is the Win32 function of the
// same name, with CF_TEXT or CF_UNICODETEXT wherever a format is asked for.
#pragma once

#include "platform/win32/platform.h"

namespace zanfo {

class Win32Platform final : public Platform {
 public:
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
  std::size_t DirectoryLength(std::string_view path) const override;
};

}  // namespace zanfo
