#include "platform/linux/report.h"

#include <unistd.h>

#include <string>

namespace zanfo::linux_edge {

void Report(std::string_view message) noexcept {
  try {
    // One write, so that lines of processes sharing the stream do not mix.
    const std::string line = "zanfo: " + std::string(message) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  } catch (...) {
    // Out of memory for the message itself: nothing is left to tell it with.
  }
}

}  // namespace zanfo::linux_edge
