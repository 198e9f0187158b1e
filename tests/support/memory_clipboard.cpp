#include "support/memory_clipboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "support/module_path.h"

namespace zanfo::test {

MemoryClipboard::~MemoryClipboard() {
  Expect(!open_, "the clipboard was left open");
  Expect(BlocksHeldByRun() == 0, "a block allocated by the run was never freed");
}

void MemoryClipboard::Hold(Block*& held, std::string_view bytes) {
  if (held != nullptr) Release(held);
  blocks_.push_back(std::make_unique<Block>(Block{std::vector<char>(bytes.begin(), bytes.end()), 0, true}));
  held = blocks_.back().get();
}

void MemoryClipboard::PutText(std::string_view block) { Hold(text_, block); }

void MemoryClipboard::PutUnicodeText(std::u16string_view block) {
  Hold(unicodeText_, {reinterpret_cast<const char*>(block.data()), block.size() * sizeof(char16_t)});
}

void MemoryClipboard::FailOn(std::string_view operation, int occurrence) {
  failingOperation_ = operation;
  failingOccurrence_ = occurrence;
}

std::optional<std::string> MemoryClipboard::TextBlock() const {
  if (text_ == nullptr) return std::nullopt;
  return std::string(text_->bytes.begin(), text_->bytes.end());
}

std::optional<std::u16string> MemoryClipboard::UnicodeTextBlock() const {
  if (unicodeText_ == nullptr) return std::nullopt;
  std::u16string units(unicodeText_->bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(units.data(), unicodeText_->bytes.data(), units.size() * sizeof(char16_t));
  return units;
}

std::size_t MemoryClipboard::BlocksHeldByRun() const {
  return static_cast<std::size_t>(std::count_if(blocks_.begin(), blocks_.end(),
                                                [](const auto& block) { return !block->ownedByClipboard; }));
}

bool MemoryClipboard::Called(std::string_view operation, ClipboardFormat format) {
  const char* name = format == ClipboardFormat::kText ? "(CF_TEXT)" : "(CF_UNICODETEXT)";
  return Called(std::string(operation) + name);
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

bool MemoryClipboard::IsClipboardFormatAvailable(ClipboardFormat format) {
  if (Called("IsClipboardFormatAvailable", format)) return false;
  return text_ != nullptr || unicodeText_ != nullptr;
}

bool MemoryClipboard::OpenClipboard() {
  if (Called("OpenClipboard")) return false;
  Expect(!open_, "OpenClipboard while the clipboard is open");
  open_ = true;
  return true;
}

MemoryBlock MemoryClipboard::GetClipboardData(ClipboardFormat format) {
  ExpectOpen("GetClipboardData");
  if (Called("GetClipboardData", format)) return nullptr;
  return Held(format);
}

bool MemoryClipboard::EmptyClipboard() {
  ExpectOpen("EmptyClipboard");
  if (Called("EmptyClipboard")) return false;
  if (text_ != nullptr) Release(std::exchange(text_, nullptr));
  if (unicodeText_ != nullptr) Release(std::exchange(unicodeText_, nullptr));
  otherFormat_ = false;
  return true;
}

bool MemoryClipboard::SetClipboardData(ClipboardFormat format, MemoryBlock handle) {
  ExpectOpen("SetClipboardData");
  if (Called("SetClipboardData", format)) return false;
  Block* block = Find(handle, "SetClipboardData");
  if (block == nullptr) return false;
  Expect(!block->ownedByClipboard, "SetClipboardData with a block the clipboard owns");
  Block*& held = Held(format);
  if (held != nullptr && held != block) Release(held);
  block->ownedByClipboard = true;
  held = block;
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
