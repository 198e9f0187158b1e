#include "platform/posix/stream_channel.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace zanfo::posix {

namespace {

// The room a pipe's text starts with; it doubles whenever it runs out, and a
// large text grows without copying.
constexpr std::size_t kFirstRoom = 64 * 1024;
// Beyond the text: its NUL, and a byte to find the end by.
constexpr std::size_t kRoomBeyondText = 2;

// The room for all of the input at once when it is a regular file; the file
// may still grow or shrink while it is read.
std::size_t FirstRoom(int input) noexcept {
  struct stat status {};
  if (::fstat(input, &status) != 0 || !S_ISREG(status.st_mode)) return kFirstRoom;
  const off_t position = ::lseek(input, 0, SEEK_CUR);
  if (position < 0 || status.st_size <= position) return kRoomBeyondText;
  return static_cast<std::size_t>(status.st_size - position) + kRoomBeyondText;
}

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

StreamChannel::StreamChannel(int input, int output) noexcept : input_(input), output_(output) {}

std::string_view StreamChannel::TextName() const { return "the input"; }

// The text is read straight into the buffer that the run then works on. One
// byte more than the limit is read, to tell a text of the limit from a
// longer one.
std::optional<Outcome> StreamChannel::Read(std::size_t limit, ChannelText& text, std::string& problem) {
  const std::size_t largestRoom = limit + kRoomBeyondText;
  std::size_t room = std::min(FirstRoom(input_), largestRoom);
  Text bytes = AllocateText(room);
  if (!bytes) return Outcome::kOutOfMemory;
  std::size_t size = 0;
  for (;;) {
    if (room - size < kRoomBeyondText) {
      const std::size_t grown = std::min(room * 2, largestRoom);
      if (!ResizeText(bytes, size, grown)) return Outcome::kOutOfMemory;
      room = grown;
    }
    const long got = ReadPiece(input_, bytes.get() + size, room - size - 1);
    if (got == 0) break;
    if (got < 0) {
      problem = std::string("cannot read the input: ") + std::strerror(errno);
      return Outcome::kStreamFailed;
    }
    size += static_cast<std::size_t>(got);
    if (size > limit) return Outcome::kTooLarge;
  }
  text = {std::move(bytes), size};
  return std::nullopt;
}

bool StreamChannel::Write(std::string_view text, std::string& problem) {
  if (WriteAll(output_, text)) return true;
  problem = std::string("cannot write the output: ") + std::strerror(errno);
  return false;
}

}  // namespace zanfo::posix
