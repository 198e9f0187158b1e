#include "core/scan/first_above.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace zanfo::scan {
namespace {

// Runs of columns as lines have them, with repeats (characters 0 columns
// wide never come, but the search must not care), every value asked, and
// the values around them: the answer is always std::upper_bound's.
TEST(FirstAbove, FindsWhatUpperBoundFinds) {
  std::mt19937 random(72);
  for (int round = 0; round < 500; ++round) {
    std::vector<std::uint32_t> columns(std::uniform_int_distribution<std::size_t>(0, 40)(random));
    std::uint32_t column = 0;
    for (std::uint32_t& at : columns) at = column += std::uniform_int_distribution<std::uint32_t>(0, 2)(random);
    for (std::uint32_t value = 0; value <= column + 1; ++value) {
      const std::uint32_t* const first = columns.data();
      const std::uint32_t* const last = first + columns.size();
      ASSERT_EQ(FirstAbove(first, last, value), std::upper_bound(first, last, value))
          << "round " << round << ", value " << value;
    }
  }
}

}  // namespace
}  // namespace zanfo::scan
