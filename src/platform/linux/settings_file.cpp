/*
 * Builds candidate paths from strings alone, without checking that a file exists at them, and
 * takes the program's directory from the kernel's link to the running executable.
 */
#include "platform/linux/settings_file.h"

#include <unistd.h>

#include <climits>
#include <optional>
#include <utility>

namespace zanfo::linux_edge {

namespace {

constexpr const char* kFileName = "Zanfo.ini";

bool IsSet(const char* variable) noexcept { return variable != nullptr && *variable != '\0'; }

// The configuration directory's file; nothing without a place for it.
std::optional<std::string> UserSettingsPath(const char* xdgConfigHome, const char* home) {
  // A relative XDG_CONFIG_HOME is invalid and to be ignored.
  if (IsSet(xdgConfigHome) && *xdgConfigHome == '/') return std::string(xdgConfigHome) + "/zanfo/" + kFileName;
  if (IsSet(home)) return std::string(home) + "/.config/zanfo/" + kFileName;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> SettingsCandidates(const char* xdgConfigHome, const char* home,
                                            const std::string& programDirectory) {
  std::vector<std::string> candidates;
  if (std::optional<std::string> user = UserSettingsPath(xdgConfigHome, home)) candidates.push_back(std::move(*user));
  // The name is appended without a separator, so the directory must end in '/'.
  if (!programDirectory.empty()) candidates.push_back(programDirectory + kFileName);
  return candidates;
}

std::string ProgramDirectory() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no NUL and returns the length, or -1 on failure, which leaves the path empty.
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  // In "/usr/bin/zanfo" the last '/' is at 8, so 9 characters stay; in an empty path npos + 1
  // wraps to 0, which gives an empty result.
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace zanfo::linux_edge
