// Which encoding a settings file is written in.
#pragma once

#include "core/settings/quote_settings.h"

namespace zanfo::posix {

// UTF-8 when every byte of the file at `path` is valid UTF-8, and so it is
// for a file of ASCII alone, which reads the same either way; a Shift-JIS
// file with a Japanese key never is. Shift-JIS otherwise, a file that cannot
// be read included.
[[nodiscard]] SettingsEncoding DetectSettingsEncoding(const char* path) noexcept;

}  // namespace zanfo::posix
