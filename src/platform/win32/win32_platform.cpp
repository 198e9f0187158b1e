#include "platform/win32/win32_platform.h"

#include <cstdio>

namespace zanfo {

namespace {

// What the window is called, for whoever looks for it among the
// message-only windows: the Wine tests do.
constexpr const wchar_t* kWindowName = L"Zanfo";

UINT Win32Format(ClipboardFormat format) { return static_cast<UINT>(format); }

// char16_t and wchar_t are both UTF-16 units on Windows.
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

}  // namespace

Win32Platform::Win32Platform() noexcept : system_(::GetACP()) {}

Win32Platform::~Win32Platform() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

bool Win32Platform::IsClipboardFormatAvailable(ClipboardFormat format) {
  return ::IsClipboardFormatAvailable(Win32Format(format));
}
ClipboardFormat Win32Platform::RegisterClipboardFormatA(const char* name) {
  return static_cast<ClipboardFormat>(::RegisterClipboardFormatA(name));
}
// Microsoft documents that a clipboard opened without a window gets no owner
// at EmptyClipboard, and that SetClipboardData then fails. A static control
// needs no window class of the program's own.
bool Win32Platform::CreateClipboardWindow() {
  window_ = ::CreateWindowExW(0, L"STATIC", kWindowName, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return window_ != nullptr;
}
bool Win32Platform::OpenClipboard() { return ::OpenClipboard(window_); }
MemoryBlock Win32Platform::GetClipboardData(ClipboardFormat format) {
  return ::GetClipboardData(Win32Format(format));
}
bool Win32Platform::EmptyClipboard() { return ::EmptyClipboard(); }
bool Win32Platform::SetClipboardData(ClipboardFormat format, MemoryBlock block) {
  return ::SetClipboardData(Win32Format(format), block) != nullptr;
}
void Win32Platform::CloseClipboard() { ::CloseClipboard(); }
std::uint32_t Win32Platform::GetClipboardSequenceNumber() { return ::GetClipboardSequenceNumber(); }

CodePage& Win32Platform::SystemCodePage() { return system_; }

// A locale that writes Unicode only names code page 0.
CodePage& Win32Platform::LocaleCodePage(std::uint32_t locale) {
  DWORD number = 0;
  if (!::GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&number),
                        sizeof number / sizeof(wchar_t)) ||
      number == 0 || number == system_.number()) {
    return system_;
  }
  if (!locale_ || locale_->number() != number) locale_.emplace(number);
  return *locale_;
}

CodePage& Win32Platform::ShiftJisCodePage() {
  constexpr std::uint32_t kShiftJis = 932;
  if (system_.number() == kShiftJis) return system_;
  if (!shiftJis_) shiftJis_.emplace(kShiftJis);
  return *shiftJis_;
}

void Win32Platform::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

MemoryBlock Win32Platform::GlobalAlloc(std::size_t size) {
  return ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}
MemoryBlock Win32Platform::GlobalReAlloc(MemoryBlock block, std::size_t size) {
  return ::GlobalReAlloc(block, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
}
void* Win32Platform::GlobalLock(MemoryBlock block) { return ::GlobalLock(block); }
void Win32Platform::GlobalUnlock(MemoryBlock block) { ::GlobalUnlock(block); }
std::size_t Win32Platform::GlobalSize(MemoryBlock block) { return ::GlobalSize(block); }
void Win32Platform::GlobalFree(MemoryBlock block) { ::GlobalFree(block); }

std::uint32_t Win32Platform::GetModuleFileNameW(char16_t* buffer, std::uint32_t size) {
  return ::GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buffer), size);
}

std::FILE* Win32Platform::OpenForReading(const char16_t* path) { return ::_wfopen(Wide(path), L"rb"); }

}  // namespace zanfo
