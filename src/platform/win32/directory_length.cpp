#include "platform/win32/directory_length.h"

#include "core/codepage/character_classes.h"

namespace zanfo {

std::size_t WindowsDirectoryLength(std::string_view path) noexcept {
  std::size_t directory = 0;
  std::size_t at = 0;
  while (at < path.size()) {
    const char byte = path[at];
    // A lead byte that ends the path has no trail byte: it stands alone.
    if (IsLeadByte(byte) && at + 1 < path.size()) {
      at += 2;
      continue;
    }
    ++at;
    if (byte == '\\' || byte == '/') directory = at;
  }
  return directory;
}

}  // namespace zanfo
