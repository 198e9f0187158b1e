// The working text: a NUL-terminated byte string in a zero-filled buffer.
//
// Every working text comes from AllocateText and goes back through TextDeleter,
// whichever step made it: the run copies the clipboard into one, and each
// transform hands back a new one in place of the old. Where the memory comes
// from is the build's choice: the C heap, or on Linux mappings of their own
// for large texts.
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

// Makes `text`, a buffer of at least `kept` bytes, `size` bytes long: its
// first `kept` bytes stay, and so do the zero bytes after them, up to the
// old size; every new byte is zero. The buffer may move. False, and `text`
// as it was, when the size cannot be had.
[[nodiscard]] bool ResizeText(Text& text, std::size_t kept, std::size_t size) noexcept;

}  // namespace zanfo
