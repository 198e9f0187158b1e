/*
 * Asks Windows to convert one character at a time, passing it through UTF-16 both ways. Each
 * direction gives an empty result when the system cannot convert exactly, so that a substitute
 * does not pass for the character itself.
 */
#include "platform/win32/ansi_code_page.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "core/codepage/character_classes.h"
#include "core/unicode/utf.h"

namespace zanfo {

namespace {

std::optional<CodePageInfo> DescribeWithGetCPInfo(std::uint32_t codePage) {
  CPINFO info;
  if (!::GetCPInfo(codePage, &info)) return std::nullopt;
  CodePageInfo described;
  // The copy below writes as many bytes as LeadByte has, so the two arrays must be equally long.
  static_assert(std::size(info.LeadByte) == std::tuple_size_v<decltype(described.leadByte)>);
  described.maxCharSize = info.MaxCharSize;
  std::copy(std::begin(info.LeadByte), std::end(info.LeadByte), described.leadByte.begin());
  return described;
}

}  // namespace

AnsiCodePage::AnsiCodePage(std::uint32_t number) noexcept
    : CodePage(number, LeadBytesOf(number, DescribeWithGetCPInfo)) {}

CodePageChar AnsiCodePage::FromUnicode(char32_t c) noexcept {
  std::array<char16_t, unicode::Utf16::kMaxUnits> encoded{};
  const auto unitCount = static_cast<int>(unicode::Utf16::Encode(c, encoded.data()) - encoded.data());
  std::array<wchar_t, unicode::Utf16::kMaxUnits> units{};
  // wchar_t and char16_t are distinct types even where both have 16 bits, so the units are copied,
  // not cast.
  std::copy(encoded.begin(), encoded.end(), units.begin());
  std::array<char, 4> bytes{};
  // UTF-8 has a character for every one, and Windows refuses the flag and
  // the question for it.
  const bool utf8 = isUtf8();
  BOOL usedDefault = FALSE;
  const int length = ::WideCharToMultiByte(number(), utf8 ? 0 : WC_NO_BEST_FIT_CHARS, units.data(), unitCount,
                                           bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                           utf8 ? nullptr : &usedDefault);
  // A character the code page lacks sets `usedDefault` and still yields bytes, those of the
  // default character; a failed call yields length 0.
  if (usedDefault || length < 1) return {};
  return HoldingExactly(c, {bytes.data(), static_cast<std::size_t>(length)});
}

std::optional<char32_t> AnsiCodePage::ToUnicode(CodePageChar character) noexcept {
  std::array<char, 2> storage{};
  const std::string_view bytes = character.Bytes(storage);
  std::array<wchar_t, unicode::Utf16::kMaxUnits> units{};
  // Without the flag, invalid bytes would not make the call fail.
  const int count = ::MultiByteToWideChar(number(), MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                          units.data(), static_cast<int>(units.size()));
  if (count < 1) return std::nullopt;
  std::array<char16_t, unicode::Utf16::kMaxUnits> decoded{};
  std::transform(units.begin(), units.end(), decoded.begin(), [](wchar_t unit) { return static_cast<char16_t>(unit); });
  const unicode::Decoded c = unicode::Utf16::Decode(decoded.data(), decoded.data() + count);
  // All the units must form one code point: D83D DE00 gives count 2 and U+1F600, but two separate
  // characters give count 2 with 1 unit decoded, and no value.
  if (c.units != static_cast<std::size_t>(count)) return std::nullopt;
  return c.codePoint;
}

}  // namespace zanfo
