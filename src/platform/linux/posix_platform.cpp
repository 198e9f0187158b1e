/*
 * Carries a run's clipboard calls over to a text channel, with a codec converting the text each
 * way. Reading converts at once, but SetClipboardData only stores the converted text; the channel
 * is written in CloseClipboard, so a run that never closes delivers nothing. The block last handed
 * out or taken over stays in held_ until it is replaced, the clipboard closes or the platform is
 * destroyed. Problems are reported and turned into failure results.
 */
#include "platform/linux/posix_platform.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/linux/report.h"

namespace zanfo::linux_edge {

namespace {

constexpr const char* kSelf = "/proc/self/exe";

// The running executable's full path; empty when the system cannot say.
std::string OwnPath() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink(kSelf, path.data(), path.size());
  // readlink adds no terminator and returns -1 on failure, so the length is set from its answer.
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return path;
}

}  // namespace

std::string ExecutableDirectory() {
  const std::string path = OwnPath();
  // The slash is kept: "/opt/zanfo" gives "/opt/". Without a slash, npos + 1 wraps to 0 and the
  // result is empty.
  return path.substr(0, path.rfind('/') + 1);
}

PosixPlatform::PosixPlatform(TextChannel& channel, TextCodec& codec) noexcept
    : channel_(channel), codec_(codec) {}

PosixPlatform::~PosixPlatform() { ReleaseHeldBlock(); }

void PosixPlatform::Report(std::string_view problem) noexcept {
  linux_edge::Report(problem);
  reported_ = true;
}

// Clears held_ as it frees, so a second call finds null and does nothing.
void PosixPlatform::ReleaseHeldBlock() noexcept { GlobalFree(std::exchange(held_, nullptr)); }

// Runs `step` and turns a standard exception into a report and `failure`, since none may leave a
// noexcept function.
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
    OwnedBlock outside = channel_.ReadText(problem);
    if (outside == nullptr) {
      if (!problem.empty()) Report(problem);
      return nullptr;
    }
    const Converted text = codec_.ToRun(BlockText(outside.get()));
    if (!text.problem.empty()) {
      Report(std::string(channel_.TextName()) + " " + text.problem);
      return nullptr;
    }
    ReleaseHeldBlock();
    // Text the codec passes through unchanged keeps the block it was read into; converted text is
    // copied into a new one. `outside` lives until then, as the view may point into it.
    held_ = (text.given() ? std::move(outside) : TextBlock(text.view())).release();
    return held_;
  });
}

bool PosixPlatform::EmptyClipboard() { return true; }

bool PosixPlatform::SetClipboardData(MemoryBlock block) {
  return Guarded(false, [&] {
    // The text the codec hands back may be the block's own: the block stays
    // until the text is written.
    Converted quoted = codec_.FromRun(BlockBytes(block));
    // On failure the block is not taken over, and the earlier held block and outgoing text stay as
    // they were.
    if (!quoted.problem.empty()) {
      Report("the quoted text " + quoted.problem);
      return false;
    }
    outgoing_ = std::move(quoted);
    ReleaseHeldBlock();
    held_ = block;
    return true;
  });
}

void PosixPlatform::CloseClipboard() {
  if (outgoing_) {
    delivered_ = Guarded(false, [&] {
      std::string problem;
      const bool written = channel_.WriteText(outgoing_->view(), problem);
      if (!problem.empty()) Report(problem);
      return written;
    });
    // Dropped before the held block is freed, since its view may point into that block.
    outgoing_.reset();
  }
  ReleaseHeldBlock();
}

MemoryBlock PosixPlatform::GlobalAlloc(std::size_t size) { return AllocateBlock(size); }

void* PosixPlatform::GlobalLock(MemoryBlock block) { return BlockBytes(block); }

void PosixPlatform::GlobalUnlock(MemoryBlock /*block*/) {}

std::size_t PosixPlatform::GlobalSize(MemoryBlock block) { return BlockSize(block); }

void PosixPlatform::GlobalFree(MemoryBlock block) { FreeBlock(block); }

std::uint32_t PosixPlatform::GetModuleFileNameA(char* buffer, std::uint32_t size) {
  try {
    const std::string path = OwnPath();
    if (path.empty() || size == 0) return 0;
    // Like GetModuleFileNameA, a path too long for the buffer is cut to what
    // fits with its terminator, and the answer is `size`.
    const std::size_t fits = std::min<std::size_t>(path.size(), size - 1);
    path.copy(buffer, fits);
    buffer[fits] = '\0';
    // The terminator needs a byte too: a path of 14 bytes fits a buffer of 15 and gives 14, while
    // a buffer of 14 gets 13 bytes and also gives 14, its own size.
    return path.size() < size ? static_cast<std::uint32_t>(fits) : size;
  } catch (const std::exception&) {
    return 0;
  }
}

std::size_t PosixPlatform::DirectoryLength(std::string_view path) const {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace zanfo::linux_edge
