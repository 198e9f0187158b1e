// Telling the user what went wrong: one line on standard error.
#pragma once

#include <string_view>

namespace zanfo::posix {

// Writes "zanfo: `message`" and a line end to standard error.
void Report(std::string_view message) noexcept;

}  // namespace zanfo::posix
