// Working texts on Linux. A large text gets a mapping of its own, advised to
// use huge pages: texts are written once, front to back, and taking fresh
// memory one 4 KiB page at a time costs more than the transforms themselves
// (a page fault for every 4 KiB written). Small texts come from the C heap,
// which hands out memory that is already mapped. A header in front of every
// text says which it is:
//
//   | mapped length, or kFromHeap | text ... |
//   ^ start of the memory          ^ what AllocateText gives
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sjis/text.h"

namespace zanfo {

namespace {

constexpr std::size_t kHeaderSize = alignof(std::max_align_t);
constexpr std::size_t kFromHeap = 0;
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
// From half a huge page on, one huge page fault costs less than the small
// page faults it saves.
constexpr std::size_t kSmallestMapping = kHugePageSize / 2;
constexpr std::size_t kLargestLength = SIZE_MAX - kHugePageSize - kHeaderSize;

struct Memory {
  void* start = nullptr;
  // The length of the mapping, or kFromHeap.
  std::size_t mappedLength = kFromHeap;
};

std::size_t WholeHugePages(std::size_t length) noexcept {
  return (length + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
}

// Only advice: where huge pages cannot be had, the small ones serve.
Memory Advised(void* start, std::size_t length) noexcept {
  if (start == MAP_FAILED) return {};
  ::madvise(start, length, MADV_HUGEPAGE);
  return {start, length};
}

// `length` zero bytes. A mapping of whole huge pages is placed by the kernel
// on a huge page boundary.
Memory AllocateZeroed(std::size_t length) noexcept {
  if (length < kSmallestMapping) return {std::calloc(length, 1), kFromHeap};
  const std::size_t mappedLength = WholeHugePages(length);
  return Advised(::mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),
                 mappedLength);
}

void FreeZeroed(Memory memory) noexcept {
  if (memory.mappedLength == kFromHeap) {
    std::free(memory.start);
  } else {
    ::munmap(memory.start, memory.mappedLength);
  }
}

// `memory` made `length` bytes long, keeping its first `kept` bytes; a
// mapping grows without copying, and what it grows by is zero. A null start
// when the length cannot be had: `memory` then stays as it was.
Memory GrowZeroed(Memory memory, std::size_t kept, std::size_t length) noexcept {
  if (memory.mappedLength != kFromHeap) {
    if (length <= memory.mappedLength) return memory;
    const std::size_t mappedLength = WholeHugePages(length);
    return Advised(::mremap(memory.start, memory.mappedLength, mappedLength, MREMAP_MAYMOVE), mappedLength);
  }
  const Memory grown = AllocateZeroed(length);
  if (grown.start == nullptr) return {};
  std::memcpy(grown.start, memory.start, kept);
  FreeZeroed(memory);
  return grown;
}

Memory MemoryOf(char* text) noexcept {
  Memory memory{text - kHeaderSize};
  std::memcpy(&memory.mappedLength, memory.start, sizeof memory.mappedLength);
  return memory;
}

Text TextIn(Memory memory) noexcept {
  if (memory.start == nullptr) return {};
  std::memcpy(memory.start, &memory.mappedLength, sizeof memory.mappedLength);
  return Text(static_cast<char*>(memory.start) + kHeaderSize);
}

}  // namespace

void TextDeleter::operator()(char* text) const noexcept { FreeZeroed(MemoryOf(text)); }

Text AllocateText(std::size_t size) noexcept {
  if (size > kLargestLength) return {};
  return TextIn(AllocateZeroed(kHeaderSize + size));
}

bool ResizeText(Text& text, std::size_t kept, std::size_t size) noexcept {
  if (size > kLargestLength) return false;
  const Memory resized = GrowZeroed(MemoryOf(text.get()), kHeaderSize + kept, kHeaderSize + size);
  if (resized.start == nullptr) return false;
  static_cast<void>(text.release());
  text = TextIn(resized);
  return true;
}

}  // namespace zanfo
