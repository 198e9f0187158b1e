// Keeps what a sink is given in a string, up to a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "core/engine/sink.h"

namespace zanfo::posix {

// Sinks may not throw: memory that runs out, and text past the limit, are
// told afterwards, and nothing more is kept from then on.
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::size_t limit = SIZE_MAX) noexcept : limit_(limit) {}

  void Put(std::string_view piece) noexcept override {
    if (outOfMemory_ || tooLarge_) return;
    if (piece.size() > limit_ - text_.size()) {
      tooLarge_ = true;
      return;
    }
    try {
      text_.append(piece);
    } catch (const std::bad_alloc&) {
      outOfMemory_ = true;
    }
  }

  [[nodiscard]] std::string& text() noexcept { return text_; }
  [[nodiscard]] bool outOfMemory() const noexcept { return outOfMemory_; }
  // Whether the text went past the limit.
  [[nodiscard]] bool tooLarge() const noexcept { return tooLarge_; }

 private:
  std::size_t limit_;
  std::string text_;
  bool outOfMemory_ = false;
  bool tooLarge_ = false;
};

}  // namespace zanfo::posix
