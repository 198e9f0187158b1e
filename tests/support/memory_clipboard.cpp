#include "support/memory_clipboard.h"

#include <algorithm>
#include <utility>

#include "support/module_path.h"

namespace zanfo::test {

MemoryClipboard::~MemoryClipboard() {
  Expect(!open_, "the clipboard was left open");
  Expect(BlocksHeldByRun() == 0, "a block allocated by the run was never freed");
}

void MemoryClipboard::PutText(std::string_view block) {
  if (text_ != nullptr) Release(text_);
  blocks_.push_back(std::make_unique<Block>(Block{std::vector<char>(block.begin(), block.end()), 0, true}));
  text_ = blocks_.back().get();
}

void MemoryClipboard::FailOn(std::string_view operation, int occurrence) {
  failingOperation_ = operation;
  failingOccurrence_ = occurrence;
}

std::optional<std::string> MemoryClipboard::TextBlock() const {
  if (text_ == nullptr) return std::nullopt;
  return std::string(text_->bytes.begin(), text_->bytes.end());
}

std::size_t MemoryClipboard::BlocksHeldByRun() const {
  return static_cast<std::size_t>(std::count_if(blocks_.begin(), blocks_.end(),
                                                [](const auto& block) { return !block->ownedByClipboard; }));
}

bool MemoryClipboard::Called(std::string_view operation) {
  calls_.emplace_back(operation);
  const int count = ++callCounts_[std::string(operation)];
  return operation == failingOperation_ && count == failingOccurrence_;
}

MemoryClipboard::Block* MemoryClipboard::Find(MemoryBlock handle, std::string_view operation) {
  const auto found = std::find_if(blocks_.begin(), blocks_.end(),
                                  [handle](const auto& block) { return block.get() == handle; });
  if (found != blocks_.end()) return found->get();
  Expect(false, std::string(operation) + " on a block that does not exist");
  return nullptr;
}

void MemoryClipboard::Release(Block* block) {
  std::erase_if(blocks_, [block](const auto& owned) { return owned.get() == block; });
}

void MemoryClipboard::ExpectOpen(std::string_view operation) const {
  Expect(open_, std::string(operation) + " while the clipboard is closed");
}

void MemoryClipboard::Expect(bool holds, std::string_view misuse) const {
  if (!holds) report_(std::string(misuse));
}

bool MemoryClipboard::IsClipboardFormatAvailable() {
  if (Called("IsClipboardFormatAvailable")) return false;
  return text_ != nullptr;
}

bool MemoryClipboard::OpenClipboard() {
  if (Called("OpenClipboard")) return false;
  Expect(!open_, "OpenClipboard while the clipboard is open");
  open_ = true;
  return true;
}

MemoryBlock MemoryClipboard::GetClipboardData() {
  ExpectOpen("GetClipboardData");
  if (Called("GetClipboardData")) return nullptr;
  return text_;
}

bool MemoryClipboard::EmptyClipboard() {
  ExpectOpen("EmptyClipboard");
  if (Called("EmptyClipboard")) return false;
  if (text_ != nullptr) Release(std::exchange(text_, nullptr));
  otherFormat_ = false;
  return true;
}

bool MemoryClipboard::SetClipboardData(MemoryBlock handle) {
  ExpectOpen("SetClipboardData");
  if (Called("SetClipboardData")) return false;
  Block* block = Find(handle, "SetClipboardData");
  if (block == nullptr) return false;
  Expect(!block->ownedByClipboard, "SetClipboardData with a block the clipboard owns");
  if (text_ != nullptr && text_ != block) Release(text_);
  block->ownedByClipboard = true;
  text_ = block;
  return true;
}

void MemoryClipboard::CloseClipboard() {
  ExpectOpen("CloseClipboard");
  Called("CloseClipboard");
  open_ = false;
}

MemoryBlock MemoryClipboard::GlobalAlloc(std::size_t size) {
  if (Called("GlobalAlloc")) return nullptr;
  blocks_.push_back(std::make_unique<Block>(Block{std::vector<char>(size, '\0'), 0, false}));
  return blocks_.back().get();
}

void* MemoryClipboard::GlobalLock(MemoryBlock handle) {
  if (Called("GlobalLock")) return nullptr;
  Block* block = Find(handle, "GlobalLock");
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

void MemoryClipboard::GlobalUnlock(MemoryBlock handle) {
  Called("GlobalUnlock");
  if (Block* block = Find(handle, "GlobalUnlock")) {
    Expect(block->locks > 0, "GlobalUnlock on a block that is not locked");
    --block->locks;
  }
}

std::size_t MemoryClipboard::GlobalSize(MemoryBlock handle) {
  if (Called("GlobalSize")) return 0;
  const Block* block = Find(handle, "GlobalSize");
  return block == nullptr ? 0 : block->bytes.size();
}

void MemoryClipboard::GlobalFree(MemoryBlock handle) {
  Called("GlobalFree");
  if (Block* block = Find(handle, "GlobalFree")) {
    Expect(!block->ownedByClipboard, "GlobalFree on a block the clipboard owns");
    Release(block);
  }
}

std::uint32_t MemoryClipboard::GetModuleFileNameA(char* buffer, std::uint32_t size) {
  if (Called("GetModuleFileNameA")) return 0;
  return CopyModulePath(executablePath_, buffer, size);
}

std::size_t MemoryClipboard::DirectoryLength(std::string_view path) const {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace zanfo::test
