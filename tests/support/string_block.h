// A block for the quoted text in a string, for tests that write it without a
// clipboard.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32/quoted_block.h"

namespace zanfo::test {

class StringBlock final : public ResizableBlock {
 public:
  void* Resize(std::size_t, std::size_t size) noexcept override {
    bytes.resize(size, '\0');
    return bytes.data();
  }

  std::string bytes;
};

}  // namespace zanfo::test
