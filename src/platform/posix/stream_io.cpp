#include "platform/posix/stream_io.h"

#include <poll.h>
#include <unistd.h>


namespace zanfo::posix {

namespace {

// Whether a call that failed with errno should be made again: it was
// interrupted, or the descriptor is non-blocking and is now ready for
// `events`.
bool TryAgain(int descriptor, short events) noexcept {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready{descriptor, events, 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

long ReadPiece(int input, char* buffer, std::size_t room) noexcept {
  for (;;) {
    const ssize_t got = ::read(input, buffer, room);
    if (got >= 0 || !TryAgain(input, POLLIN)) return got;
  }
}

bool WriteAll(int output, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t written = ::write(output, text.data(), text.size());
    if (written >= 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (!TryAgain(output, POLLOUT)) {
      return false;
    }
  }
  return true;
}

}  // namespace zanfo::posix
