/*
 * Offers clipboard, memory and path calls in the Windows style on top of a TextChannel and a
 * TextCodec. Text read from the channel is converted by the codec and handed out in a block; text
 * set is converted at once but kept in `outgoing_` until CloseClipboard writes it. `held_` owns at
 * most one block, freed when another replaces it, on closing and on destruction.
 */
#include "platform/posix/posix_platform.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/posix/report.h"

namespace zanfo::posix {

namespace {

// A movable block: its size in front of its bytes.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
};

BlockHeader* Header(MemoryBlock block) noexcept { return static_cast<BlockHeader*>(block); }
// Adding one to the header pointer skips the whole header with its padding, so the bytes keep the
// strictest standard alignment.
char* Bytes(MemoryBlock block) noexcept { return reinterpret_cast<char*>(Header(block) + 1); }

constexpr const char* kSelf = "/proc/self/exe";

// The running executable's full path; empty when the system cannot say.
std::string OwnPath() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink(kSelf, path.data(), path.size());
  // readlink adds no NUL and gives -1 on failure, so the string is cut to the length it reports.
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return path;
}

}  // namespace

std::string ExecutableDirectory() {
  const std::string path = OwnPath();
  // The slash is kept: "/usr/bin/x" gives "/usr/bin/". With an empty path rfind gives npos, and
  // adding one wraps to 0, so the result is empty.
  return path.substr(0, path.rfind('/') + 1);
}

PosixPlatform::PosixPlatform(TextChannel& channel, TextCodec& codec) noexcept
    : channel_(channel), codec_(codec) {}

PosixPlatform::~PosixPlatform() { ReleaseHeldBlock(); }

void PosixPlatform::Report(std::string_view problem) noexcept {
  // The qualified name reaches the free function; a bare Report would call this method again.
  posix::Report(problem);
  reported_ = true;
}

// `held_` is cleared as it is freed, so a second call frees null, which does nothing.
void PosixPlatform::ReleaseHeldBlock() noexcept { GlobalFree(std::exchange(held_, nullptr)); }

template <typename Result, typename Step>
Result PosixPlatform::Guarded(Result failure, Step step) noexcept {
  try {
    return step();
  } catch (const std::exception& error) {
    Report(std::string("cannot go on: ") + error.what());
    return failure;
  }
}

bool PosixPlatform::IsClipboardFormatAvailable() {
  return Guarded(false, [&] {
    std::string problem;
    const bool hasText = channel_.HasText(problem);
    if (!problem.empty()) Report(problem);
    return hasText;
  });
}

bool PosixPlatform::OpenClipboard() { return true; }

MemoryBlock PosixPlatform::GetClipboardData() {
  return Guarded<MemoryBlock>(nullptr, [&]() -> MemoryBlock {
    std::string problem;
    const std::optional<std::string> outside = channel_.ReadText(problem);
    if (!outside) {
      if (!problem.empty()) Report(problem);
      return nullptr;
    }
    const Converted text = codec_.ToRun(*outside);
    if (!text.problem.empty()) {
      Report(std::string(channel_.TextName()) + " " + text.problem);
      return nullptr;
    }
    // A clipboard text block ends with its NUL.
    ReleaseHeldBlock();
    // GlobalAlloc gives zeroed memory, so the extra byte already is the NUL: "abc" takes a block
    // of size 4.
    held_ = GlobalAlloc(text.text.size() + 1);
    if (held_ != nullptr) text.text.copy(Bytes(held_), text.text.size());
    return held_;
  });
}

// Nothing is dropped here, so when no new text is set afterwards, closing writes nothing and the
// old text stays.
bool PosixPlatform::EmptyClipboard() { return true; }

bool PosixPlatform::SetClipboardData(MemoryBlock block) {
  return Guarded(false, [&] {
    Converted quoted = codec_.FromRun(Bytes(block));
    if (!quoted.problem.empty()) {
      Report("the quoted text " + quoted.problem);
      return false;
    }
    outgoing_ = std::move(quoted.text);
    ReleaseHeldBlock();
    // Ownership passes only here; when the call returns false, the block still belongs to the
    // caller.
    held_ = block;
    return true;
  });
}

void PosixPlatform::CloseClipboard() {
  if (outgoing_) {
    delivered_ = Guarded(false, [&] {
      std::string problem;
      const bool written = channel_.WriteText(*outgoing_, problem);
      if (!problem.empty()) Report(problem);
      return written;
    });
    // Cleared whether or not the write worked, so closing again does not write the text twice.
    outgoing_.reset();
  }
  ReleaseHeldBlock();
}

MemoryBlock PosixPlatform::GlobalAlloc(std::size_t size) {
  // Without this check the sum could wrap round and give a block far smaller than asked for.
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + size));
  if (header != nullptr) header->size = size;
  return header;
}

void* PosixPlatform::GlobalLock(MemoryBlock block) { return Bytes(block); }

void PosixPlatform::GlobalUnlock(MemoryBlock /*block*/) {}

std::size_t PosixPlatform::GlobalSize(MemoryBlock block) { return Header(block)->size; }

void PosixPlatform::GlobalFree(MemoryBlock block) { std::free(block); }

std::uint32_t PosixPlatform::GetModuleFileNameA(char* buffer, std::uint32_t size) {
  try {
    const std::string path = OwnPath();
    if (path.empty() || size == 0) return 0;
    // Like GetModuleFileNameA, a path too long for the buffer is cut to what
    // fits with its terminator, and the answer is `size`.
    const std::size_t fits = std::min<std::size_t>(path.size(), size - 1);
    // With `size` 8, a path of 10 characters gives 7 and a NUL and returns 8; one of 7 fits whole
    // and returns 7.
    path.copy(buffer, fits);
    buffer[fits] = '\0';
    return path.size() < size ? static_cast<std::uint32_t>(fits) : size;
  } catch (const std::exception&) {
    return 0;
  }
}

std::size_t PosixPlatform::DirectoryLength(std::string_view path) const {
  const std::size_t slash = path.rfind('/');
  // The slash counts: "a/b" gives 2, and a path without one gives 0.
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace zanfo::posix
