// The movable memory blocks of the Linux platform: zero-filled, with their
// size in a header in front of their bytes. A block can also grow while a
// text is read into it, so that the text read is the block the clipboard
// holds, with no copy between the two.
#pragma once

#include <memory>
#include <string_view>

#include "run/platform.h"

namespace zanfo::linux_edge {

// `size` zero bytes; null when they cannot be had.
[[nodiscard]] MemoryBlock AllocateBlock(std::size_t size) noexcept;
void FreeBlock(MemoryBlock block) noexcept;

[[nodiscard]] char* BlockBytes(MemoryBlock block) noexcept;
[[nodiscard]] std::size_t BlockSize(MemoryBlock block) noexcept;

struct BlockFreer {
  void operator()(MemoryBlock block) const noexcept { FreeBlock(block); }
};
using OwnedBlock = std::unique_ptr<void, BlockFreer>;

// A clipboard text block: `text` and its NUL. Throws std::bad_alloc.
[[nodiscard]] OwnedBlock TextBlock(std::string_view text);

// The text of a clipboard text block, without its NUL.
[[nodiscard]] std::string_view BlockText(MemoryBlock block) noexcept;

// How many bytes the block can hold without moving.
[[nodiscard]] std::size_t BlockCapacity(MemoryBlock block) noexcept;
// Makes room for `capacity` bytes, keeping all it could hold; the block may
// move. Throws std::bad_alloc, leaving the block as it was.
void Reserve(OwnedBlock& block, std::size_t capacity);
// Sets the size up to which the bytes count, at most the capacity.
void Resize(MemoryBlock block, std::size_t size) noexcept;

}  // namespace zanfo::linux_edge
