// Reading and writing the descriptors of a stream, which may be
// non-blocking: a read or write that would block waits until the descriptor
// is ready.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "core/engine/sink.h"

namespace zanfo::posix {

// Reads what `input` has, up to `room` bytes: their number, 0 at the end of
// the input, -1 with errno set on an error.
[[nodiscard]] long ReadPiece(int input, char* buffer, std::size_t room) noexcept;

// Writes all of `text` to `output`; false, with errno set, on an error.
[[nodiscard]] bool WriteAll(int output, std::string_view text) noexcept;

// Writes each piece to a descriptor as it comes. After the first error it
// writes nothing more and keeps the error for its owner.
class StreamSink final : public Sink<char> {
 public:
  explicit StreamSink(int output) noexcept : output_(output) {}

  void Put(std::string_view piece) noexcept override {
    if (error_ == 0 && !WriteAll(output_, piece)) error_ = errno;
  }
  // The errno of the write that failed; 0 when none did.
  [[nodiscard]] int error() const noexcept { return error_; }

 private:
  int output_;
  int error_ = 0;
};

}  // namespace zanfo::posix
