/*
 * Compares the strings whole and looks for the first difference only when they are unequal.
 */
#include "support/bytes.h"

#include <algorithm>
#include <string>

namespace zanfo::test {

testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual) {
  if (expected == actual) return testing::AssertionSuccess();
  // Passing both ends keeps the search inside the shorter string; if one is a prefix of the other,
  // the offset is the shorter length.
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto at = static_cast<std::size_t>(mismatch.first - expected.begin());
  return testing::AssertionFailure()
         << "byte strings differ at offset " << at << "\n  expected (" << expected.size()
         << "): " << Hex(expected) << "\n  actual   (" << actual.size() << "): " << Hex(actual)
         << "\n  " << std::string(12 + std::to_string(actual.size()).size() + 3 * at, ' ') << "^";
}

}  // namespace zanfo::test
