/*
 * Keeps a header directly in front of a block's bytes, and a MemoryBlock points at that header, so
 * size, capacity and origin are found from the pointer alone. Blocks start with capacity equal to
 * size; Reserve raises the capacity and may change the pointer, while Resize only moves the size
 * within it.
 */
#include "platform/linux/memory_block.h"

#include <cstdint>
#include <new>

#include "platform/linux/text_memory.h"

namespace zanfo::linux_edge {

namespace {

// The alignment also pads the header's size to a multiple of it, so the bytes that follow are as
// well aligned as the header.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
  std::size_t capacity;
  // Where the block's memory came from, for FreeZeroed.
  std::size_t mappedLength;
};

BlockHeader* Header(MemoryBlock block) noexcept { return static_cast<BlockHeader*>(block); }

// The header written into fresh memory, or null when there is none.
MemoryBlock Placed(ZeroedMemory memory, std::size_t size, std::size_t capacity) noexcept {
  if (memory.start == nullptr) return nullptr;
  return new (memory.start) BlockHeader{size, capacity, memory.mappedLength};
}

}  // namespace

MemoryBlock AllocateBlock(std::size_t size) noexcept {
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  return Placed(AllocateZeroed(sizeof(BlockHeader) + size), size, size);
}

void FreeBlock(MemoryBlock block) noexcept {
  if (block != nullptr) FreeZeroed({block, Header(block)->mappedLength});
}

char* BlockBytes(MemoryBlock block) noexcept { return reinterpret_cast<char*>(Header(block) + 1); }

std::size_t BlockSize(MemoryBlock block) noexcept { return Header(block)->size; }

OwnedBlock TextBlock(std::string_view text) {
  // The extra byte is never written: it is already zero and serves as the NUL. "abc" makes a block
  // of size 4, and an empty text one of size 1.
  OwnedBlock block(text.size() < SIZE_MAX ? AllocateBlock(text.size() + 1) : nullptr);
  if (block == nullptr) throw std::bad_alloc();
  text.copy(BlockBytes(block.get()), text.size());
  return block;
}

std::string_view BlockText(MemoryBlock block) noexcept {
  const std::size_t size = BlockSize(block);
  return {BlockBytes(block), size == 0 ? 0 : size - 1};
}

std::size_t BlockCapacity(MemoryBlock block) noexcept { return Header(block)->capacity; }

void Reserve(OwnedBlock& block, std::size_t capacity) {
  // Copied before growing, because the old header may no longer be there afterwards.
  const BlockHeader header = *Header(block.get());
  if (capacity <= header.capacity) return;
  if (capacity > SIZE_MAX - sizeof(BlockHeader)) throw std::bad_alloc();
  const ZeroedMemory grown = GrowZeroed({block.get(), header.mappedLength},
                                        sizeof(BlockHeader) + header.capacity,
                                        sizeof(BlockHeader) + capacity);
  if (grown.start == nullptr) throw std::bad_alloc();
  // The grown memory replaces the old, so the owner must let go of the old pointer without freeing
  // it.
  static_cast<void>(block.release());
  block.reset(Placed(grown, header.size, capacity));
}

void Resize(MemoryBlock block, std::size_t size) noexcept { Header(block)->size = size; }

}  // namespace zanfo::linux_edge
