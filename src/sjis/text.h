// The working text: a NUL-terminated byte string in a zero-filled buffer.
//
// Every working text comes from AllocateText and goes back through TextDeleter,
// whichever step made it: the run copies the clipboard into one, and each
// transform hands back a new one in place of the old.
#pragma once

#include <cstddef>
#include <memory>

namespace zanfo {

struct TextDeleter {
  void operator()(char* text) const noexcept;
};

using Text = std::unique_ptr<char[], TextDeleter>;

// A buffer of `size` zero bytes, or an empty Text when it cannot be had.
[[nodiscard]] Text AllocateText(std::size_t size) noexcept;

}  // namespace zanfo
