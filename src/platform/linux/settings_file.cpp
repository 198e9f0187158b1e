#include "platform/linux/settings_file.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/unicode/utf.h"

namespace zanfo::linux_edge {

namespace {

constexpr const char* kFileName = "Zanfo.ini";

bool IsSet(const char* variable) noexcept { return variable != nullptr && *variable != '\0'; }

bool Exists(const std::string& path) noexcept { return ::access(path.c_str(), F_OK) == 0; }

// The configuration directory's file; nothing without a place for it.
std::optional<std::string> UserSettingsPath(const char* xdgConfigHome, const char* home) {
  // A relative XDG_CONFIG_HOME is invalid and to be ignored.
  if (IsSet(xdgConfigHome) && *xdgConfigHome == '/') return std::string(xdgConfigHome) + "/zanfo/" + kFileName;
  if (IsSet(home)) return std::string(home) + "/.config/zanfo/" + kFileName;
  return std::nullopt;
}

}  // namespace

SettingsFile FindSettingsFile(const char* xdgConfigHome, const char* home, const std::string& programDirectory) {
  SettingsFile found;
  std::vector<std::string> candidates;
  if (std::optional<std::string> user = UserSettingsPath(xdgConfigHome, home)) candidates.push_back(std::move(*user));
  if (!programDirectory.empty()) candidates.push_back(programDirectory + kFileName);
  for (std::string& candidate : candidates) {
    found.lookedAt.push_back(candidate);
    if (Exists(candidate)) {
      found.path = std::move(candidate);
      break;
    }
  }
  return found;
}

SettingsEncoding DetectSettingsEncoding(const char* path) noexcept {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
  if (!file) return SettingsEncoding::kShiftJis;
  // Room for the longest character and the next chunk, which may begin
  // with the rest of a character the last one cut.
  std::array<char, 4096 + unicode::Utf8::kMaxUnits> buffer{};
  std::size_t kept = 0;
  for (;;) {
    const std::size_t read = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file.get());
    const char* const end = buffer.data() + kept + read;
    const char* at = buffer.data();
    while (at != end) {
      const unicode::Decoded decoded = unicode::Utf8::Decode(at, end);
      if (decoded.units == 0) {
        // A character cut by the end of the chunk is read whole with the next one.
        if (read != 0 && end - at < static_cast<std::ptrdiff_t>(unicode::Utf8::kMaxUnits)) break;
        return SettingsEncoding::kShiftJis;
      }
      at += decoded.units;
    }
    if (read == 0) return at == end ? SettingsEncoding::kUtf8 : SettingsEncoding::kShiftJis;
    kept = static_cast<std::size_t>(end - at);
    std::memmove(buffer.data(), at, kept);
  }
}

std::string ProgramDirectory() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace zanfo::linux_edge
