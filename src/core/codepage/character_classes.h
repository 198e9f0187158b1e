// The character model: a character is two bytes when its first byte is a lead
// byte of its code page, and one byte otherwise. Which bytes lead is the code
// page's to say (see code_page.h), passed to whatever walks its text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zanfo {

// One flag for each byte value; set for the lead bytes of a code page.
using LeadByteSet = std::array<bool, 256>;

// What the platform says of a code page, as GetCPInfo describes it.
struct CodePageInfo {
  std::uint32_t maxCharSize = 1;
  // Pairs of (first, last) lead bytes, ended by a pair holding a zero byte.
  std::array<std::uint8_t, 12> leadByte{};
};

// Asks the platform to describe a code page; no value when it cannot.
using DescribeCodePage = std::optional<CodePageInfo> (*)(std::uint32_t codePage);

// The lead bytes of `codePage`. The Far East code pages have ranges of their
// own; any other code page is described by `describe`, which may be null.
[[nodiscard]] LeadByteSet LeadBytesOf(std::uint32_t codePage, DescribeCodePage describe);

// The two bytes of a line end, CR LF; either alone is an ordinary character.
// A namespace of their own keeps them from clashing with enumerators of the
// same names; a file takes them in with using-declarations.
namespace line_end {
inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';
}  // namespace line_end

inline constexpr std::uint8_t kFirstHalfwidthKana = 0xA1;
inline constexpr std::uint8_t kLastHalfwidthKana = 0xDF;

// The JIS X 0201 katakana block, on every code page.
constexpr bool IsHalfwidthKana(std::uint8_t byte) noexcept {
  return byte >= kFirstHalfwidthKana && byte <= kLastHalfwidthKana;
}
constexpr bool IsHalfwidthKana(char byte) noexcept {
  return IsHalfwidthKana(static_cast<std::uint8_t>(byte));
}

// The 16-bit code of the two bytes at `bytes`, lead byte high.
constexpr std::uint16_t MakeDbcsCode(const char* bytes) noexcept {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) << 8 |
                                    static_cast<std::uint8_t>(bytes[1]));
}

}  // namespace zanfo
