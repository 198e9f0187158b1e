#include "platform/win32/load_quote_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace zanfo {

namespace {

constexpr std::u16string_view kSettingsFileName = u"Zanfo.ini";
// The longest name a file can have on Windows' file systems.
constexpr std::size_t kMaxFileNameLength = 255;
// The folder's path, its backslash, the executable's name and the
// terminator: whatever the executable is called, only the folder limits.
constexpr std::size_t kPathBufferSize = kMaxSettingsFolderLength + 1 + kMaxFileNameLength + 1;

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

}  // namespace

SettingsEncoding LoadQuoteSettings(QuoteSettings& settings, ExecutablePath& executable) noexcept {
  settings = QuoteSettings{};
  // The path is UTF-16, so a backslash is always a separator: no unit of
  // another character can look like one, as a trail byte can in the ANSI
  // code page.
  std::array<char16_t, kPathBufferSize> path{};
  const std::uint32_t length = executable.GetModuleFileNameW(path.data(), kPathBufferSize);
  if (length == 0 || length >= kPathBufferSize) return SettingsEncoding::kShiftJis;
  const std::size_t separator = std::u16string_view(path.data(), length).find_last_of(u"\\/");
  if (separator == std::u16string_view::npos || separator > kMaxSettingsFolderLength) {
    return SettingsEncoding::kShiftJis;
  }
  const std::size_t nameStart = separator + 1;
  // std::copy, not string_view::copy: the program takes in no exceptions.
  std::copy(kSettingsFileName.begin(), kSettingsFileName.end(), path.data() + nameStart);
  path[nameStart + kSettingsFileName.size()] = u'\0';
  const std::unique_ptr<std::FILE, FileCloser> file(executable.OpenForReading(path.data()));
  if (!file) return SettingsEncoding::kShiftJis;
  return ReadSettingsFile(settings, file.get()).quoteMarkEncoding;
}

}  // namespace zanfo
