// What the run needs of its platform: the clipboard's text format, the movable
// memory blocks the clipboard trades in, and the executable's path.
//
// The Windows build passes each call straight to the Win32 function of the
// same name, with CF_TEXT where a format is asked for. Other builds provide
// the same operations on their own desktop, and the tests in memory.
#pragma once

#include <cstddef>

#include "settings/executable_path.h"

namespace zanfo {

// A movable memory block, as the clipboard hands them out and takes them in.
using MemoryBlock = void*;

class Platform : public ExecutablePath {
 public:
  // The clipboard, always with its plain-text format.
  [[nodiscard]] virtual bool IsClipboardFormatAvailable() = 0;
  [[nodiscard]] virtual bool OpenClipboard() = 0;
  // The clipboard keeps the block; null when there is none.
  [[nodiscard]] virtual MemoryBlock GetClipboardData() = 0;
  [[nodiscard]] virtual bool EmptyClipboard() = 0;
  // On success the clipboard owns `block` from then on.
  [[nodiscard]] virtual bool SetClipboardData(MemoryBlock block) = 0;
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
