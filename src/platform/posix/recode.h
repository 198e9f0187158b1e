// Converting text between encodings with iconv, never replacing a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zanfo::posix {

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
// nothing.
[[nodiscard]] Recoded Recode(std::string_view text, const std::string& from, const std::string& to);

}  // namespace zanfo::posix
