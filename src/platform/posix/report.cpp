#include "platform/posix/report.h"

#include <sys/uio.h>
#include <unistd.h>

#include <array>

namespace zanfo::posix {

void Report(std::string_view message) noexcept {
  constexpr std::string_view kPrefix = "zanfo: ";
  constexpr std::string_view kLineEnd = "\n";
  // One write, so that lines of processes sharing the stream do not mix, and
  // no allocation, so that running out of memory can be told too.
  std::array<iovec, 3> parts{{{const_cast<char*>(kPrefix.data()), kPrefix.size()},
                              {const_cast<char*>(message.data()), message.size()},
                              {const_cast<char*>(kLineEnd.data()), kLineEnd.size()}}};
  [[maybe_unused]] const ssize_t written = ::writev(STDERR_FILENO, parts.data(), static_cast<int>(parts.size()));
}

}  // namespace zanfo::posix
