// Zero-filled memory for texts on Linux, shared by the working texts and the
// platform's memory blocks. A large length gets a mapping of its own, advised
// to use huge pages: texts are written once, front to back, and taking fresh
// memory one 4 KiB page at a time costs more than the transforms themselves
// (a page fault for every 4 KiB written). Small lengths come from the C heap,
// which hands out memory that is already mapped.
#pragma once

#include <cstddef>

namespace zanfo::linux_edge {

struct ZeroedMemory {
  void* start = nullptr;
  // The length of the mapping, or kFromHeap.
  std::size_t mappedLength = 0;
};

inline constexpr std::size_t kFromHeap = 0;

// `length` zero bytes; a null start when they cannot be had.
[[nodiscard]] ZeroedMemory AllocateZeroed(std::size_t length) noexcept;

// `memory` made `length` bytes long, keeping its first `kept` bytes; the new
// bytes are zero and the memory may move. A mapping grows without copying.
// A null start when the length cannot be had; `memory` then stays as it was.
[[nodiscard]] ZeroedMemory GrowZeroed(ZeroedMemory memory, std::size_t kept,
                                      std::size_t length) noexcept;

void FreeZeroed(ZeroedMemory memory) noexcept;

}  // namespace zanfo::linux_edge
