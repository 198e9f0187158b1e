/*
 * Runs text through iconv by way of two fixed buffers: Put gathers input, Convert turns it into
 * output and hands that to the next sink, and Stop records where and on which bytes the conversion
 * ended. Once stopped, the sink ignores further input, so callers may keep feeding it. Finish
 * comes last, since it alone treats a cut character as an error. Recode does all this for one
 * whole text.
 */
#include "platform/posix/recode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "platform/posix/string_sink.h"

namespace zanfo::posix {

RecodingSink::RecodingSink(const std::string& from, const std::string& to, ByteSink& out) noexcept
    : converter_(from, to), out_(out) {
  // Offset 0 marks the sink as stopped from the start, so no later call reaches iconv with a
  // converter that did not open.
  if (!converter_.IsOpen()) stoppedAt_ = 0;
}

void RecodingSink::Put(std::string_view piece) noexcept {
  while (!piece.empty() && !stopped()) {
    const std::size_t taken = std::min(piece.size(), in_.size() - held_);
    std::memcpy(in_.data() + held_, piece.data(), taken);
    held_ += taken;
    piece.remove_prefix(taken);
    if (held_ == in_.size()) Convert(false);
  }
}

void RecodingSink::Flush() noexcept {
  if (!stopped()) Convert(false);
}

void RecodingSink::Finish() noexcept {
  if (stopped()) return;
  Convert(true);
  if (stopped()) return;
  // A stateful encoding goes back to its initial state.
  char* out = converted_.data();
  std::size_t outLeft = converted_.size();
  ::iconv(converter_.get(), nullptr, nullptr, &out, &outLeft);
  out_.Put({converted_.data(), converted_.size() - outLeft});
}

void RecodingSink::Convert(bool final) noexcept {
  char* in = in_.data();
  std::size_t inLeft = held_;
  while (inLeft != 0) {
    char* out = converted_.data();
    std::size_t outLeft = converted_.size();
    const std::size_t done = ::iconv(converter_.get(), &in, &inLeft, &out, &outLeft);
    // Saved before the next sink runs, whose own calls may change errno.
    const int error = errno;
    out_.Put({converted_.data(), converted_.size() - outLeft});
    // E2BIG only means that the output buffer is full; it has just been handed on, so the loop
    // goes on from where `in` now stands.
    if (done != IconvConverter::kError || error == E2BIG) continue;
    // EINVAL: the held bytes end inside a character, which the next piece
    // completes, unless there is none.
    if (error != EINVAL || final) {
      Stop(in);
      return;
    }
    break;
  }
  const std::size_t converted = held_ - inLeft;
  std::memmove(in_.data(), in, inLeft);
  held_ = inLeft;
  passed_ += converted;
}

void RecodingSink::Stop(const char* at) noexcept {
  const std::size_t offset = static_cast<std::size_t>(at - in_.data());
  // With 32768 bytes passed and the bad byte at offset 5 of those held, this gives 32773.
  stoppedAt_ = passed_ + offset;
  stoppedLength_ = std::min(held_ - offset, stoppedBytes_.size());
  std::memcpy(stoppedBytes_.data(), at, stoppedLength_);
  held_ = 0;
}

bool CanRecode(const std::string& from, const std::string& to) noexcept {
  return IconvConverter(from, to).IsOpen();
}

Recoded Recode(std::string_view text, const std::string& from, const std::string& to) {
  StringSink converted;
  const auto recoder = std::make_unique<RecodingSink>(from, to, converted);
  recoder->Put(text);
  recoder->Finish();
  if (converted.outOfMemory()) throw std::bad_alloc();
  return {std::move(converted.text()), recoder->stoppedAt()};
}

}  // namespace zanfo::posix
