/*
 * Spells each byte as two hex digits with spaces between.
 */
#include "support/hex.h"

#include <cstdio>

namespace zanfo::test {

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const char byte : bytes) {
    char digits[4];
    // Without the cast, a negative char would print as ffffff and its digits.
    std::snprintf(digits, sizeof digits, "%02x ", static_cast<unsigned char>(byte));
    hex += digits;
  }
  if (!hex.empty()) hex.pop_back();
  return hex;
}

}  // namespace zanfo::test
