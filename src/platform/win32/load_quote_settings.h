// The settings of a Windows run: "Zanfo.ini" in the executable's folder.
#pragma once

#include "core/settings/quote_settings.h"
#include "platform/win32/executable_path.h"

namespace zanfo {

// The longest path of the executable's folder that the settings are read
// from, in UTF-16 units and without the final backslash.
inline constexpr std::size_t kMaxSettingsFolderLength = 250;

// Reads "Zanfo.ini" in the executable's folder, found and opened by its
// UTF-16 path, as ReadSettingsFile does, and gives the encoding of its quote
// mark. Where the platform cannot say where that is, or the folder's path is
// longer than kMaxSettingsFolderLength, the defaults stand.
[[nodiscard]] SettingsEncoding LoadQuoteSettings(QuoteSettings& settings, ExecutablePath& executable) noexcept;

}  // namespace zanfo
