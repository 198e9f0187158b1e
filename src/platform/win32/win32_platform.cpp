#include "platform/win32/win32_platform.h"

#include <windows.h>

#include "platform/win32/directory_length.h"

namespace zanfo {

namespace {

UINT Win32Format(ClipboardFormat format) {
  return format == ClipboardFormat::kUnicodeText ? CF_UNICODETEXT : CF_TEXT;
}

}  // namespace

// The program has no window, so the clipboard is opened without an owner.
bool Win32Platform::IsClipboardFormatAvailable(ClipboardFormat format) {
  return ::IsClipboardFormatAvailable(Win32Format(format));
}
bool Win32Platform::OpenClipboard() { return ::OpenClipboard(nullptr); }
MemoryBlock Win32Platform::GetClipboardData(ClipboardFormat format) {
  return ::GetClipboardData(Win32Format(format));
}
bool Win32Platform::EmptyClipboard() { return ::EmptyClipboard(); }
bool Win32Platform::SetClipboardData(ClipboardFormat format, MemoryBlock block) {
  return ::SetClipboardData(Win32Format(format), block) != nullptr;
}
void Win32Platform::CloseClipboard() { ::CloseClipboard(); }

MemoryBlock Win32Platform::GlobalAlloc(std::size_t size) {
  return ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}
void* Win32Platform::GlobalLock(MemoryBlock block) { return ::GlobalLock(block); }
void Win32Platform::GlobalUnlock(MemoryBlock block) { ::GlobalUnlock(block); }
std::size_t Win32Platform::GlobalSize(MemoryBlock block) { return ::GlobalSize(block); }
void Win32Platform::GlobalFree(MemoryBlock block) { ::GlobalFree(block); }

std::uint32_t Win32Platform::GetModuleFileNameA(char* buffer, std::uint32_t size) {
  return ::GetModuleFileNameA(nullptr, buffer, size);
}

std::size_t Win32Platform::DirectoryLength(std::string_view path) const {
  return WindowsDirectoryLength(path);
}

}  // namespace zanfo
