// Building the quoted text: the quote mark in front of every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zanfo {

// 1 plus the number of CR LF pairs in `text`.
[[nodiscard]] std::int32_t CountLines(const char* text) noexcept;

// The size of the block that receives the quoted text: the text's length,
// plus `lineCount` + 2 quote marks, plus the terminator. No value when that
// does not fit in a size.
[[nodiscard]] std::optional<std::size_t> QuotedSize(const char* text, const char* quoteMark,
                                                    std::int32_t lineCount) noexcept;

// QuotedSize for a text of `textLength` bytes and a quote mark of
// `markLength`.
[[nodiscard]] std::optional<std::size_t> QuotedSizeOf(std::size_t textLength, std::size_t markLength,
                                                      std::size_t lineCount) noexcept;

// Writes `quoteMark` followed by the first line of `text`, and after every
// CR LF of `text` the quote mark again, then the terminator, at the start of
// `destination`. With n pairs in the text that takes the text's length plus
// n + 1 quote marks plus 1 bytes.
void PrefixLines(char* destination, const char* text, const char* quoteMark) noexcept;

}  // namespace zanfo
