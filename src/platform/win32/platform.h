// What the run needs of the Windows clipboard: its formats, the movable
// memory blocks it trades in, the code pages of its ANSI text, and the
// executable's path.
//
// The Windows build passes each call straight to the Win32 function of the
// same name; the tests keep a clipboard in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/codepage/code_page.h"
#include "platform/win32/executable_path.h"

namespace zanfo {

// A movable memory block, as the clipboard hands them out and takes them in.
using MemoryBlock = void*;

// A clipboard format by its Windows number: the two text formats, or any
// number that RegisterClipboardFormatA gave.
enum class ClipboardFormat : std::uint32_t {
  // What RegisterClipboardFormatA gives when it fails.
  kNone = 0,
  // CF_TEXT: bytes of the ANSI code page, ended by a NUL.
  kText = 1,
  // CF_UNICODETEXT: UTF-16, ended by a NUL.
  kUnicodeText = 13,
  // CF_LOCALE: the locale, a DWORD, whose ANSI code page CF_TEXT is in.
  kLocale = 16,
};

class Platform : public ExecutablePath {
 public:
  // The clipboard. The system makes either text format from the other when
  // a program asks for the one it lacks.
  [[nodiscard]] virtual bool IsClipboardFormatAvailable(ClipboardFormat format) = 0;
  // The format registered under `name`, the same for every program of the
  // session; kNone when it cannot be had.
  [[nodiscard]] virtual ClipboardFormat RegisterClipboardFormatA(const char* name) = 0;
  // Makes the message-only window that the clipboard is opened for, and
  // that owns it once the run has emptied it. False when it cannot be made.
  [[nodiscard]] virtual bool CreateClipboardWindow() = 0;
  // Opens the clipboard for that window, which becomes the clipboard's owner
  // at EmptyClipboard. False while another program holds it open.
  [[nodiscard]] virtual bool OpenClipboard() = 0;
  // The clipboard keeps the block; null when there is none.
  [[nodiscard]] virtual MemoryBlock GetClipboardData(ClipboardFormat format) = 0;
  [[nodiscard]] virtual bool EmptyClipboard() = 0;
  // On success the clipboard owns `block` from then on.
  [[nodiscard]] virtual bool SetClipboardData(ClipboardFormat format, MemoryBlock block) = 0;
  virtual void CloseClipboard() = 0;
  // Grows with every change of the clipboard's contents, by any program.
  [[nodiscard]] virtual std::uint32_t GetClipboardSequenceNumber() = 0;

  // The system's ANSI code page. The platform keeps the code pages it gives.
  [[nodiscard]] virtual CodePage& SystemCodePage() = 0;
  // The ANSI code page of `locale`, an LCID, as GetLocaleInfoW names it; the
  // system's for a locale that has none of its own (it writes Unicode only)
  // or that the system does not know.
  [[nodiscard]] virtual CodePage& LocaleCodePage(std::uint32_t locale) = 0;
  // Code page 932, the one Shift-JIS settings files are written in.
  [[nodiscard]] virtual CodePage& ShiftJisCodePage() = 0;

  virtual void Sleep(std::uint32_t milliseconds) = 0;

  // Movable, zero-filled blocks; null when one cannot be had.
  [[nodiscard]] virtual MemoryBlock GlobalAlloc(std::size_t size) = 0;
  // Gives an unlocked block that the clipboard has not taken `size` bytes,
  // its own kept and the new ones zero. The block may move: the handle to
  // use from then on, or null, with the block as it was, when the size
  // cannot be had.
  [[nodiscard]] virtual MemoryBlock GlobalReAlloc(MemoryBlock block, std::size_t size) = 0;
  [[nodiscard]] virtual void* GlobalLock(MemoryBlock block) = 0;
  virtual void GlobalUnlock(MemoryBlock block) = 0;
  [[nodiscard]] virtual std::size_t GlobalSize(MemoryBlock block) = 0;
  // Only for a block the clipboard has not taken.
  virtual void GlobalFree(MemoryBlock block) = 0;
};

}  // namespace zanfo
