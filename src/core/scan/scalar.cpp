#include "core/scan/scalar.h"

namespace zanfo::scan::scalar {

const char* FindByteOutside(const char* at, const char* end, std::uint8_t low, std::uint8_t high) noexcept {
  const auto span = static_cast<std::uint8_t>(high - low);
  while (at != end && static_cast<std::uint8_t>(static_cast<std::uint8_t>(*at) - low) <= span) ++at;
  return at;
}

const char* FindDoubleByteRunEnd(const char* at, const char* end, const ByteRanges& leads) noexcept {
  while (end - at >= 2 && leads.Contains(static_cast<std::uint8_t>(at[0])) && at[1] != '\0' && at[1] != '\r') {
    at += 2;
  }
  return at;
}

}  // namespace zanfo::scan::scalar
