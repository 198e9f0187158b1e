// GetModuleFileNameA's way of filling its buffer, for the test platforms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zanfo::test {

// Copies as much of `path` as fits with a terminator; returns the path's
// length, or `size` when it was cut short.
inline std::uint32_t CopyModulePath(std::string_view path, char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), copied);
  buffer[copied] = '\0';
  return copied < path.size() ? size : static_cast<std::uint32_t>(copied);
}

}  // namespace zanfo::test
