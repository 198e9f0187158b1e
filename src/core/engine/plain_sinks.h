// Sinks for a text of known size: one that writes it into memory with room
// for all of it, and one that drops it, for a pass that only counts.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/engine/sink.h"

namespace zanfo {

class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(char* out) noexcept : out_(out) {}

  void Put(std::string_view piece) noexcept override {
    if (piece.empty()) return;
    std::memcpy(out_, piece.data(), piece.size());
    out_ += piece.size();
  }

  // Where the next piece would go.
  [[nodiscard]] char* end() const noexcept { return out_; }

 private:
  char* out_;
};

class DiscardingSink final : public ByteSink {
 public:
  void Put(std::string_view piece) noexcept override { length_ += piece.size(); }

  // How many bytes it dropped.
  [[nodiscard]] std::size_t length() const noexcept { return length_; }

 private:
  std::size_t length_ = 0;
};

}  // namespace zanfo
