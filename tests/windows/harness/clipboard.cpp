/*
 * Fills, reads, holds and empties the Windows clipboard for the harness. Contents travel as
 * blocks, each a format and its raw bytes, and the block builders decide whether a terminator is
 * among them. Putting and reading open the clipboard through OpenedClipboard, which closes it on
 * every way out. EmptyAfterRead instead waits for another process to open the clipboard and then
 * takes it over with a window of its own.
 */
#include "clipboard.h"

#include <cstring>
#include <utility>

namespace zanfo::wine {

namespace {

// Longer than any run of the program takes, even on a loaded machine.
constexpr DWORD kPatienceMilliseconds = 10'000;

std::vector<UINT> FormatsRead() {
  std::vector<UINT> formats = {CF_TEXT, CF_DIB};
  // Windows gives the same number for the same name to every program in the session, so these
  // match the formats that another program registers.
  for (const char* name : kRegisteredFormats) formats.push_back(::RegisterClipboardFormatA(name));
  return formats;
}

// Holds the clipboard open for the harness's own thread while it lives.
class OpenedClipboard {
 public:
  OpenedClipboard() : open_(::OpenClipboard(nullptr)) {}
  // A copy would close the clipboard a second time.
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (open_) ::CloseClipboard();
  }
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// Once SetClipboardData succeeds the memory belongs to the system and must not be freed here; on a
// failure it is still ours and is freed below.
bool Put(const ClipboardBlock& block) {
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, block.bytes.size());
  if (memory == nullptr) return false;
  if (void* bytes = ::GlobalLock(memory)) {
    std::memcpy(bytes, block.bytes.data(), block.bytes.size());
    ::GlobalUnlock(memory);
    if (::SetClipboardData(block.format, memory) != nullptr) return true;
  }
  ::GlobalFree(memory);
  return false;
}

}  // namespace

ClipboardBlock TextBlock(std::string bytes) { return {CF_TEXT, std::move(bytes)}; }

// TextBlock("abc", 8) holds the text and five zero bytes; a size of 3 leaves no terminator, and a
// smaller one cuts the text.
ClipboardBlock TextBlock(const std::string& text, std::size_t size) {
  std::string bytes = text;
  bytes.resize(size, '\0');
  return {CF_TEXT, bytes};
}

ClipboardBlock UnicodeTextBlock(const std::u16string& text) {
  // The one unit more is the terminator: two characters make 6 bytes.
  return {CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(char16_t))};
}

ClipboardBlock RegisteredBlock(const char* name, std::string bytes) {
  return {::RegisterClipboardFormatA(name), std::move(bytes)};
}

ClipboardBlock LocaleBlock(LCID locale) {
  return {CF_LOCALE, std::string(reinterpret_cast<const char*>(&locale), sizeof locale)};
}

bool PutOnClipboard(const ClipboardContents& contents) {
  const OpenedClipboard clipboard;
  if (!clipboard || !::EmptyClipboard()) return false;
  for (const ClipboardBlock& block : contents) {
    // Blocks put before the failure stay on the clipboard.
    if (!Put(block)) return false;
  }
  return true;
}

ClipboardReading ReadClipboard() {
  const OpenedClipboard clipboard;
  if (!clipboard) return {{}, "the clipboard cannot be opened"};
  ClipboardReading reading;
  for (const UINT format : FormatsRead()) {
    if (!::IsClipboardFormatAvailable(format)) continue;
    const HANDLE memory = ::GetClipboardData(format);
    const void* bytes = memory ? ::GlobalLock(memory) : nullptr;
    if (bytes == nullptr) return {{}, "format " + std::to_string(format) + " cannot be read"};
    // GlobalSize may exceed the size once asked for, so the bytes can run on past the data that
    // was put.
    reading.contents.push_back({format, std::string(static_cast<const char*>(bytes), ::GlobalSize(memory))});
    ::GlobalUnlock(memory);
  }
  return reading;
}

UnicodeReading ReadUnicodeText() {
  const OpenedClipboard clipboard;
  if (!clipboard) return {{}, "the clipboard cannot be opened"};
  const HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);
  const void* bytes = memory ? ::GlobalLock(memory) : nullptr;
  if (bytes == nullptr) return {{}, "the clipboard holds no Unicode text"};
  std::u16string text(::GlobalSize(memory) / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), bytes, text.size() * sizeof(char16_t));
  ::GlobalUnlock(memory);
  // The memory may be larger than the text, which ends at the first zero unit; without one, all of
  // it counts.
  text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
  return {text, {}};
}

ClipboardWindow::ClipboardWindow()
    : window_(::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}

ClipboardWindow::~ClipboardWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

// The window is checked first because OpenClipboard also accepts a null window, and the hold would
// then have no window to its name.
ClipboardHold::ClipboardHold() : held_(window_.handle() != nullptr && ::OpenClipboard(window_.handle())) {}

ClipboardHold::~ClipboardHold() { Release(); }

void ClipboardHold::Release() {
  if (held_) ::CloseClipboard();
  // Lets the destructor follow an explicit Release without closing the clipboard again.
  held_ = false;
}

// Watches the clipboard without a pause, with the window made beforehand:
// the read may last a millisecond, and what follows it not much longer.
std::string EmptyAfterRead(DWORD reader) {
  const ClipboardWindow window;
  const DWORD sequence = ::GetClipboardSequenceNumber();
  bool read = false;
  // OpenClipboard is tried only after the read has been seen, as holding the clipboard earlier
  // would keep the reader out. The loop therefore ends with the clipboard open here, and the
  // timeout returns without it.
  for (const DWORD start = ::GetTickCount(); !read || !::OpenClipboard(window.handle());) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds.
    if (::GetTickCount() - start > kPatienceMilliseconds) {
      return read ? "the clipboard stayed open after the program's read" : "the program never opened the clipboard";
    }
    DWORD process = 0;
    const HWND open = ::GetOpenClipboardWindow();
    // Once true it stays true, since the reader may have closed the clipboard by the next turn. A
    // reader that opens it without a window is not noticed.
    read = read || (open != nullptr && ::GetWindowThreadProcessId(open, &process) != 0 && process == reader);
  }
  std::string error;
  // Compared before EmptyClipboard, which changes the sequence number itself.
  if (::GetClipboardSequenceNumber() != sequence) {
    error = "the program wrote the clipboard before another program could empty it: the case tells nothing";
  } else if (!::EmptyClipboard()) {
    error = "the clipboard could not be emptied";
  }
  ::CloseClipboard();
  return error;
}

}  // namespace zanfo::wine
