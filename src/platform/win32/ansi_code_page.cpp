#include "platform/win32/ansi_code_page.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "sjis/character_classes.h"

namespace zanfo {

namespace {

std::optional<CodePageInfo> DescribeWithGetCPInfo(std::uint32_t codePage) {
  CPINFO info;
  if (!::GetCPInfo(codePage, &info)) return std::nullopt;
  CodePageInfo described;
  static_assert(std::size(info.LeadByte) == std::tuple_size_v<decltype(described.leadByte)>);
  described.maxCharSize = info.MaxCharSize;
  std::copy(std::begin(info.LeadByte), std::end(info.LeadByte), described.leadByte.begin());
  return described;
}

}  // namespace

void UseAnsiCodePage() noexcept { UseLeadBytes(LeadBytesOf(::GetACP(), DescribeWithGetCPInfo)); }

}  // namespace zanfo
