#include "platform/linux/stream_channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zanfo::linux_edge {

namespace {

// The room a pipe's text starts with; it doubles whenever it runs out, and a
// large block grows without copying.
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

}  // namespace

StreamChannel::StreamChannel(int input, int output) noexcept : input_(input), output_(output) {}

std::string_view StreamChannel::TextName() const { return "the input"; }

bool StreamChannel::HasText(std::string& /*problem*/) { return true; }

// The input goes straight into the block that the clipboard then holds.
OwnedBlock StreamChannel::ReadText(std::string& problem) {
  OwnedBlock block = TextBlock({});
  Reserve(block, FirstRoom(input_));
  std::size_t size = 0;
  for (;;) {
    const std::size_t capacity = BlockCapacity(block.get());
    if (capacity - size < kRoomBeyondText) Reserve(block, capacity * 2);
    const std::size_t room = BlockCapacity(block.get()) - size - 1;
    const ssize_t got = ::read(input_, BlockBytes(block.get()) + size, room);
    if (got == 0) {
      Resize(block.get(), size + 1);
      return block;
    }
    if (got > 0) {
      size += static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      problem = std::string("cannot read the input: ") + std::strerror(errno);
      return nullptr;
    }
  }
}

bool StreamChannel::WriteText(std::string_view text, std::string& problem) {
  while (!text.empty()) {
    const ssize_t written = ::write(output_, text.data(), text.size());
    if (written >= 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno != EINTR) {
      problem = std::string("cannot write the output: ") + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace zanfo::linux_edge
