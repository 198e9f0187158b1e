// The Windows program: one run from the clipboard to the clipboard, no visible window,
// no command line, and exit code 0 on every path.
#include <windows.h>

#include "platform/win32/win32_platform.h"
#include "platform/win32/quote_clipboard_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  zanfo::Win32Platform platform;
  // The program tells nobody how the run went: the clipboard shows it.
  static_cast<void>(zanfo::QuoteClipboardText(platform));
  return 0;
}

// Where the program starts, in place of the C runtime's start-up code, which
// it needs none of: it reads no command line, has no global constructors and
// registers nothing to run at its exit, and msvcrt.dll sets itself up when it
// is loaded. Left out, that code keeps the program small. This hands
// WinMain what that code would, and ends the process with its result.
extern "C" void WINAPI ZanfoStart() {
  ::ExitProcess(static_cast<UINT>(WinMain(::GetModuleHandleW(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWDEFAULT)));
}
