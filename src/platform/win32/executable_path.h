// Where the running executable lives, and how a file beside it is opened, as
// the platform reports them. Paths are UTF-16, so that a folder name holds
// every character, whatever the ANSI code page.
#pragma once

#include <cstdint>
#include <cstdio>

namespace zanfo {

class ExecutablePath {
 public:
  virtual ~ExecutablePath() = default;

  // Fills `buffer` with the executable's full path and a terminator, the way
  // GetModuleFileNameW does: returns the path's length in UTF-16 units, 0 on
  // failure, and `size` when the path did not fit.
  virtual std::uint32_t GetModuleFileNameW(char16_t* buffer, std::uint32_t size) = 0;

  // Opens the file at `path` for reading in binary mode, as _wfopen does;
  // null when it cannot be opened. The caller closes it.
  [[nodiscard]] virtual std::FILE* OpenForReading(const char16_t* path) = 0;

 protected:
  ExecutablePath() = default;
  ExecutablePath(const ExecutablePath&) = default;
  ExecutablePath& operator=(const ExecutablePath&) = default;
};

}  // namespace zanfo
