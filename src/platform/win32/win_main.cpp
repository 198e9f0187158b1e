// The Windows program: one run from the clipboard to the clipboard, no visible window,
// no command line, and exit code 0 on every path.
#include <windows.h>

#include "platform/win32/ansi_code_page.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/quote_clipboard_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  zanfo::Win32Platform platform;
  zanfo::AnsiCodePage codePage;
  // The program tells nobody how the run went: the clipboard shows it.
  static_cast<void>(zanfo::QuoteClipboardText(platform, codePage));
  return 0;
}
