// Where the running executable lives, as the platform reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zanfo {

class ExecutablePath {
 public:
  virtual ~ExecutablePath() = default;

  // Fills `buffer` with the executable's full path and a terminator, the way
  // GetModuleFileNameA does: returns the path's length, 0 on failure, and
  // `size` when the path did not fit.
  virtual std::uint32_t GetModuleFileNameA(char* buffer, std::uint32_t size) = 0;

  // The length of the directory part of `path`, up to and including the
  // separator in front of the file name; 0 when there is none.
  [[nodiscard]] virtual std::size_t DirectoryLength(std::string_view path) const = 0;

 protected:
  ExecutablePath() = default;
  ExecutablePath(const ExecutablePath&) = default;
  ExecutablePath& operator=(const ExecutablePath&) = default;
};

}  // namespace zanfo
