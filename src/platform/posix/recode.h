// Converting text between encodings with iconv, never replacing a character:
// whole, or as a stream, a piece at a time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/engine/sink.h"
#include "platform/posix/iconv_converter.h"

namespace zanfo::posix {

// Converts a text from one encoding to another as it comes, and hands the
// converted text on in pieces. At the first byte that is invalid in its
// encoding, or whose character has no form in the other, it stops: what
// came before is handed on, nothing after.
class RecodingSink final : public ByteSink {
 public:
  // An unknown pair of encodings stops at byte 0.
  RecodingSink(const std::string& from, const std::string& to, ByteSink& out) noexcept;

  // Takes `piece` in, converting once its room is full.
  void Put(std::string_view piece) noexcept override;
  // Converts and hands on all that it holds but a character that the next
  // piece completes.
  void Flush() noexcept;
  // The text has ended: converts the rest, and a character left incomplete
  // stops the conversion too.
  void Finish() noexcept;

  // The offset in the text of the first byte that was not converted; npos
  // while the conversion goes on.
  [[nodiscard]] std::size_t stoppedAt() const noexcept { return stoppedAt_; }
  [[nodiscard]] bool stopped() const noexcept { return stoppedAt_ != std::string_view::npos; }
  // The bytes from there on that it still holds: a character's worth, or
  // fewer at the end of the text.
  [[nodiscard]] std::string_view stoppedBytes() const noexcept { return {stoppedBytes_.data(), stoppedLength_}; }

 private:
  static constexpr std::size_t kRoom = 32 * 1024;

  void Convert(bool final) noexcept;
  void Stop(const char* at) noexcept;

  IconvConverter converter_;
  ByteSink& out_;
  std::array<char, kRoom> in_{};
  std::size_t held_ = 0;
  std::array<char, kRoom> converted_{};
  // How many bytes of the text came before those held.
  std::size_t passed_ = 0;
  std::size_t stoppedAt_ = std::string_view::npos;
  std::array<char, 8> stoppedBytes_{};
  std::size_t stoppedLength_ = 0;
};

struct Recoded {
  // What was converted, up to where the conversion stopped.
  std::string text;
  // The offset of the first input byte that could not be converted: invalid
  // in the source encoding or without a form in the target. npos when the
  // whole input was converted.
  std::size_t stoppedAt = std::string_view::npos;

  [[nodiscard]] bool complete() const noexcept { return stoppedAt == std::string_view::npos; }
};

// Whether iconv knows how to convert from `from` to `to`.
[[nodiscard]] bool CanRecode(const std::string& from, const std::string& to) noexcept;

// Converts `text` from `from` to `to`. An unknown pair of encodings converts
// nothing. Throws std::bad_alloc when memory runs out.
[[nodiscard]] Recoded Recode(std::string_view text, const std::string& from, const std::string& to);

}  // namespace zanfo::posix
