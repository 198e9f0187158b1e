// Byte strings in test expectations, shown as hex where they differ.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "support/hex.h"

namespace zanfo::test {

// Passes when the two byte strings are equal; otherwise shows both in hex
// with a caret under the first byte that differs.
testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual);

}  // namespace zanfo::test
