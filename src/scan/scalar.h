// The portable scans: the whole of the fallback, and the tail of every
// vector scan once fewer bytes are left than a vector holds.
#pragma once

#include <cstdint>

namespace zanfo::scan::scalar {

inline bool IsOutside(char byte, std::uint8_t low, std::uint8_t high) noexcept {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(byte) - low) > static_cast<std::uint8_t>(high - low);
}

inline const char* FindByteOutside(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept {
  while (at != end && !IsOutside(*at, low, high)) ++at;
  return at;
}

}  // namespace zanfo::scan::scalar
