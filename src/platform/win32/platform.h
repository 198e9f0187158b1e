// What the run needs of the Windows clipboard: its two text formats, the
// movable memory blocks it trades in, and the executable's path.
//
// The Windows build passes each call straight to the Win32 function of the
// same name; the tests keep a clipboard in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/executable_path.h"

namespace zanfo {

// A movable memory block, as the clipboard hands them out and takes them in.
using MemoryBlock = void*;

enum class ClipboardFormat : std::uint8_t {
  // CF_TEXT: bytes of the ANSI code page, ended by a NUL.
  kText,
  // CF_UNICODETEXT: UTF-16, ended by a NUL.
  kUnicodeText,
};

class Platform : public ExecutablePath {
 public:
  // The clipboard. The system makes either text format from the other when
  // a program asks for the one it lacks.
  [[nodiscard]] virtual bool IsClipboardFormatAvailable(ClipboardFormat format) = 0;
  [[nodiscard]] virtual bool OpenClipboard() = 0;
  // The clipboard keeps the block; null when there is none.
  [[nodiscard]] virtual MemoryBlock GetClipboardData(ClipboardFormat format) = 0;
  [[nodiscard]] virtual bool EmptyClipboard() = 0;
  // On success the clipboard owns `block` from then on.
  [[nodiscard]] virtual bool SetClipboardData(ClipboardFormat format, MemoryBlock block) = 0;
  virtual void CloseClipboard() = 0;

  // Movable, zero-filled blocks; null when one cannot be had.
  [[nodiscard]] virtual MemoryBlock GlobalAlloc(std::size_t size) = 0;
  [[nodiscard]] virtual void* GlobalLock(MemoryBlock block) = 0;
  virtual void GlobalUnlock(MemoryBlock block) = 0;
  [[nodiscard]] virtual std::size_t GlobalSize(MemoryBlock block) = 0;
  // Only for a block the clipboard has not taken.
  virtual void GlobalFree(MemoryBlock block) = 0;
};

}  // namespace zanfo
