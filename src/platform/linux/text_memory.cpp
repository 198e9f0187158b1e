// Working texts on Linux come from zero-filled memory, whose header in front
// of every text keeps what FreeZeroed needs to release it.
//
//   | mapped length or kFromHeap | text ... |
//   ^ block                      ^ what AllocateText returns
#include "platform/linux/text_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sjis/text.h"

namespace zanfo {

namespace linux_edge {

namespace {

constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
// From half a huge page on, one huge page fault costs less than the small
// page faults it saves.
constexpr std::size_t kSmallestMapping = kHugePageSize / 2;

std::size_t WholeHugePages(std::size_t length) noexcept {
  return (length + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
}

// Only advice: where huge pages cannot be had, the small ones serve.
ZeroedMemory AdvisedMapping(void* start, std::size_t length) noexcept {
  if (start == MAP_FAILED) return {};
  madvise(start, length, MADV_HUGEPAGE);
  return {start, length};
}

}  // namespace

ZeroedMemory AllocateZeroed(std::size_t length) noexcept {
  if (length > SIZE_MAX - kHugePageSize) return {};
  if (length < kSmallestMapping) return {std::calloc(length, 1), kFromHeap};
  // A mapping of whole huge pages, which the kernel then places on a huge
  // page boundary.
  const std::size_t mappedLength = WholeHugePages(length);
  return AdvisedMapping(
      mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),
      mappedLength);
}

ZeroedMemory GrowZeroed(ZeroedMemory memory, std::size_t kept, std::size_t length) noexcept {
  if (memory.mappedLength != kFromHeap) {
    if (length <= memory.mappedLength) return memory;
    if (length > SIZE_MAX - kHugePageSize) return {};
    const std::size_t mappedLength = WholeHugePages(length);
    return AdvisedMapping(
        mremap(memory.start, memory.mappedLength, mappedLength, MREMAP_MAYMOVE), mappedLength);
  }
  const ZeroedMemory grown = AllocateZeroed(length);
  if (grown.start == nullptr) return {};
  std::memcpy(grown.start, memory.start, kept);
  FreeZeroed(memory);
  return grown;
}

void FreeZeroed(ZeroedMemory memory) noexcept {
  if (memory.mappedLength == kFromHeap) {
    std::free(memory.start);
  } else {
    munmap(memory.start, memory.mappedLength);
  }
}

}  // namespace linux_edge

namespace {

constexpr std::size_t kHeaderSize = alignof(std::max_align_t);

}  // namespace

void TextDeleter::operator()(char* text) const noexcept {
  linux_edge::ZeroedMemory memory{text - kHeaderSize};
  std::memcpy(&memory.mappedLength, memory.start, sizeof memory.mappedLength);
  linux_edge::FreeZeroed(memory);
}

Text AllocateText(std::size_t size) noexcept {
  if (size > SIZE_MAX - kHeaderSize) return {};
  const linux_edge::ZeroedMemory memory = linux_edge::AllocateZeroed(kHeaderSize + size);
  if (memory.start == nullptr) return {};
  std::memcpy(memory.start, &memory.mappedLength, sizeof memory.mappedLength);
  return Text(static_cast<char*>(memory.start) + kHeaderSize);
}

}  // namespace zanfo
