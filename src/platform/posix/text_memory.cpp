// Working texts on Linux. A large text gets a mapping of its own, advised to
// use huge pages: the transforms write each text once, front to back, and
// taking fresh memory one 4 KiB page at a time costs more than the
// transforms themselves (a page fault for every 4 KiB written). Small texts
// come from the C heap, which hands out memory that is already mapped.
//
//   | mapped length or 0 | text ... |
//   ^ block              ^ what AllocateText returns
//
// The header in front of every text tells the deleter which of the two
// released it.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sjis/text.h"

namespace zanfo {

namespace {

constexpr std::size_t kHeaderSize = alignof(std::max_align_t);
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
// From half a huge page on, one huge page fault costs less than the small
// page faults it saves.
constexpr std::size_t kSmallestMapping = kHugePageSize / 2;
constexpr std::size_t kHeapBlock = 0;

// Writes the header and gives the text that follows it.
char* TextAfterHeader(void* block, std::size_t mappedLength) noexcept {
  std::memcpy(block, &mappedLength, sizeof mappedLength);
  return static_cast<char*>(block) + kHeaderSize;
}

// A mapping of whole huge pages, which the kernel then places on a huge
// page boundary.
void* MapZeroPages(std::size_t length) noexcept {
  void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  // Only advice: where huge pages cannot be had, the small ones serve.
  madvise(block, length, MADV_HUGEPAGE);
  return block;
}

}  // namespace

void TextDeleter::operator()(char* text) const noexcept {
  char* block = text - kHeaderSize;
  std::size_t mappedLength = kHeapBlock;
  std::memcpy(&mappedLength, block, sizeof mappedLength);
  if (mappedLength == kHeapBlock) {
    std::free(block);
  } else {
    munmap(block, mappedLength);
  }
}

Text AllocateText(std::size_t size) noexcept {
  if (size > SIZE_MAX - kHugePageSize - kHeaderSize) return {};
  const std::size_t length = kHeaderSize + size;
  if (length < kSmallestMapping) {
    void* block = std::calloc(length, 1);
    return Text(block ? TextAfterHeader(block, kHeapBlock) : nullptr);
  }
  const std::size_t mappedLength = (length + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  void* block = MapZeroPages(mappedLength);
  return Text(block ? TextAfterHeader(block, mappedLength) : nullptr);
}

}  // namespace zanfo
