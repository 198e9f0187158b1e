// Whether bytes are UTF-8 text: what the settings and the desktop clipboard
// ask before they take bytes for UTF-8.
#pragma once

#include <string_view>

#include "core/unicode/utf.h"

namespace zanfo {

[[nodiscard]] inline bool IsValidUtf8(std::string_view text) noexcept {
  for (const char* at = text.data(); at != text.data() + text.size();) {
    const std::size_t units = unicode::Utf8::Decode(at, text.data() + text.size()).units;
    if (units == 0) return false;
    at += units;
  }
  return true;
}

}  // namespace zanfo
