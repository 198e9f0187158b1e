#include "core/engine/prefix_lines.h"

#include <cstring>
#include <limits>

namespace zanfo {

namespace {

// The first CR LF at or after `cursor`, or null. Searching for the CR alone
// is the faster search: the library does it a vector at a time.
const char* FindLineEnd(const char* cursor) noexcept {
  while ((cursor = std::strchr(cursor, '\r')) != nullptr) {
    if (cursor[1] == '\n') return cursor;
    ++cursor;
  }
  return nullptr;
}

char* Append(char* out, const char* bytes, std::size_t length) noexcept {
  std::memcpy(out, bytes, length);
  return out + length;
}

}  // namespace

std::int32_t CountLines(const char* text) noexcept {
  std::int32_t count = 1;
  for (const char* end = FindLineEnd(text); end != nullptr; end = FindLineEnd(end + 2)) ++count;
  return count;
}

std::optional<std::size_t> QuotedSize(const char* text, const char* quoteMark,
                                      std::int32_t lineCount) noexcept {
  if (lineCount < 0) return std::nullopt;
  return QuotedSizeOf(std::strlen(text), std::strlen(quoteMark), static_cast<std::size_t>(lineCount));
}

std::optional<std::size_t> QuotedSizeOf(std::size_t textLength, std::size_t markLength,
                                        std::size_t lineCount) noexcept {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  if (lineCount > kMax - 2 || textLength == kMax) return std::nullopt;
  const std::size_t marks = lineCount + 2;
  if (markLength != 0 && marks > (kMax - textLength - 1) / markLength) return std::nullopt;
  return textLength + marks * markLength + 1;
}

void PrefixLines(char* destination, const char* text, const char* quoteMark) noexcept {
  const std::size_t markLength = std::strlen(quoteMark);
  char* out = Append(destination, quoteMark, markLength);
  const char* cursor = text;
  for (const char* end = FindLineEnd(cursor); end != nullptr; end = FindLineEnd(cursor)) {
    out = Append(out, cursor, static_cast<std::size_t>(end + 2 - cursor));
    out = Append(out, quoteMark, markLength);
    cursor = end + 2;
  }
  Append(out, cursor, std::strlen(cursor) + 1);
}

}  // namespace zanfo
