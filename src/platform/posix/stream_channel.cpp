#include "platform/posix/stream_channel.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace zanfo::posix {

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
}

StreamChannel::StreamChannel(int input, int output) noexcept : input_(input), output_(output) {}

std::string_view StreamChannel::TextName() const { return "the input"; }

bool StreamChannel::HasText(std::string& /*problem*/) { return true; }

std::optional<std::string> StreamChannel::ReadText(std::string& problem) {
  std::string text;
  std::array<char, kReadChunk> chunk;
  for (;;) {
    const ssize_t got = ::read(input_, chunk.data(), chunk.size());
    if (got == 0) return text;
    if (got > 0) {
      text.append(chunk.data(), static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      problem = std::string("cannot read the input: ") + std::strerror(errno);
      return std::nullopt;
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

}  // namespace zanfo::posix
