// Byte strings shown as hex, for test failures and fuzzer reports.
#pragma once

#include <string>
#include <string_view>

namespace zanfo::test {

// "61 62 0d 0a" for "ab\r\n".
std::string Hex(std::string_view bytes);

}  // namespace zanfo::test
