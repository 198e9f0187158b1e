#include "core/text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace zanfo {
namespace {

// Small texts and large ones may come from different sources; every one is
// zero-filled and writable up to its last byte.
TEST(AllocateText, GivesZeroBytesAtEverySize) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20, (std::size_t{3} << 20) + 5}) {
    Text text = AllocateText(size);
    ASSERT_NE(text, nullptr) << size;
    EXPECT_TRUE(std::all_of(text.get(), text.get() + size, [](char byte) { return byte == '\0'; })) << size;
    text[size - 1] = 'x';
  }
}

TEST(AllocateText, GivesNothingWhenTheSizeCannotBeHad) {
  EXPECT_EQ(AllocateText(SIZE_MAX), nullptr);
  EXPECT_EQ(AllocateText(SIZE_MAX / 2), nullptr);
}

}  // namespace
}  // namespace zanfo
