// The clipboard of the Wine session, as the cases set it up and read it back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zanfo::wine {

// One format's data, byte for byte as its global memory block holds it, up to
// the block's end.
struct ClipboardBlock {
  UINT format;
  std::string bytes;

  bool operator==(const ClipboardBlock&) const = default;
};

// What the clipboard holds of the formats the cases use, in the order of
// kRegisteredFormats after CF_TEXT and CF_DIB; an empty clipboard holds
// nothing.
using ClipboardContents = std::vector<ClipboardBlock>;

// The registered formats that the cases use: what browsers and office
// programs copy beside the text, and the markers of password managers.
inline constexpr const char* kRegisteredFormats[] = {
    "HTML Format",
    "Rich Text Format",
    "ExcludeClipboardContentFromMonitorProcessing",
    "CanIncludeInClipboardHistory",
    "CanUploadToCloudClipboard",
};

// A CF_TEXT block of `bytes`, which should end with the NUL that the system
// puts at the end of every text block anyway.
ClipboardBlock TextBlock(std::string bytes);

// A CF_TEXT block holding `text`, its NUL and zeros up to `size` bytes.
ClipboardBlock TextBlock(const std::string& text, std::size_t size);

// A CF_UNICODETEXT block holding `text` and its NUL.
ClipboardBlock UnicodeTextBlock(const std::u16string& text);

// A block of `bytes` in the format registered as `name`.
ClipboardBlock RegisteredBlock(const char* name, std::string bytes);

// A CF_LOCALE block: the locale whose ANSI code page CF_TEXT is in.
ClipboardBlock LocaleBlock(LCID locale);

// Empties the clipboard and puts `contents` on it; false when it refused.
bool PutOnClipboard(const ClipboardContents& contents);

// What the clipboard holds now, or an error text when it cannot be read.
struct ClipboardReading {
  ClipboardContents contents;
  std::string error;
};
ClipboardReading ReadClipboard();

// The clipboard's Unicode text, up to its NUL, or an error text when it
// cannot be read.
struct UnicodeReading {
  std::u16string text;
  std::string error;
};
UnicodeReading ReadUnicodeText();

// A message-only window of the harness's own, for as long as this lives, as
// programs open the clipboard for.
class ClipboardWindow {
 public:
  ClipboardWindow();
  ClipboardWindow(const ClipboardWindow&) = delete;
  ClipboardWindow& operator=(const ClipboardWindow&) = delete;
  ~ClipboardWindow();

  [[nodiscard]] HWND handle() const { return window_; }

 private:
  HWND window_;
};

// Another program's hold on the clipboard, from construction to Release. It
// opens the clipboard for a window of its own, the way programs with windows
// do: under Wine, a hold without a window does not keep out a second task
// that also opens the clipboard without one.
class ClipboardHold {
 public:
  ClipboardHold();
  ClipboardHold(const ClipboardHold&) = delete;
  ClipboardHold& operator=(const ClipboardHold&) = delete;
  ~ClipboardHold();

  [[nodiscard]] bool held() const { return held_; }
  void Release();

 private:
  ClipboardWindow window_;
  bool held_;
};

// Waits for a window of the process `reader` to open the clipboard and close
// it again, as a program does when it reads the clipboard, and then empties
// the clipboard, as a password manager does with what it copied. Gives an
// error text unless the clipboard still held what it held before the wait.
std::string EmptyAfterRead(DWORD reader);

}  // namespace zanfo::wine
