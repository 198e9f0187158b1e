// Byte strings in test expectations, shown as hex where they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zanfo::test {

// "61 62 0d 0a" for "ab\r\n".
std::string Hex(std::string_view bytes);

// Passes when the two byte strings are equal; otherwise shows both in hex
// with a caret under the first byte that differs.
testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual);

}  // namespace zanfo::test
