// Gathers what a stage writes into pieces of a few kilobytes for the sink
// after it. A virtual call for every few bytes would cost more than the
// bytes; a piece this size stays in the cache while the next stage reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/engine/sink.h"

namespace zanfo {

class PieceWriter {
 public:
  static constexpr std::size_t kPieceSize = 4096;
  // A run of text at least this long goes on as a piece of its own, uncopied.
  static constexpr std::size_t kUncopiedRun = 1024;

  explicit PieceWriter(ByteSink& next) noexcept : next_(next) {}
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  ~PieceWriter() = default;

  void Write(const char* begin, const char* end) noexcept {
    const auto length = static_cast<std::size_t>(end - begin);
    if (length == 0) return;
    if (length >= kUncopiedRun) {
      Flush();
      next_.Put({begin, length});
      return;
    }
    if (length > kPieceSize - used_) Flush();
    std::memcpy(buffer_.data() + used_, begin, length);
    used_ += length;
  }
  void Write(std::string_view bytes) noexcept { Write(bytes.data(), bytes.data() + bytes.size()); }

  void WriteByte(char byte) noexcept {
    if (used_ == kPieceSize) Flush();
    buffer_[used_++] = byte;
  }

  // Two bytes that belong together: a double-byte character or a line end.
  void WritePair(char first, char second) noexcept {
    if (kPieceSize - used_ < 2) Flush();
    buffer_[used_] = first;
    buffer_[used_ + 1] = second;
    used_ += 2;
  }

  // Hands on what has gathered.
  void Flush() noexcept {
    if (used_ == 0) return;
    next_.Put({buffer_.data(), used_});
    used_ = 0;
  }

 private:
  ByteSink& next_;
  std::size_t used_ = 0;
  std::array<char, kPieceSize> buffer_;
};

}  // namespace zanfo
