// Which settings file zanfo reads: the one in the user's configuration
// directory, or else the one beside the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/settings/quote_settings.h"

namespace zanfo::linux_edge {

struct SettingsFile {
  // The file the run reads; none when the defaults apply.
  std::optional<std::string> path;
  // Every place looked at, in order, for a user told that the defaults apply.
  std::vector<std::string> lookedAt;
};

// $XDG_CONFIG_HOME/zanfo/Zanfo.ini, or ~/.config/zanfo/Zanfo.ini when
// XDG_CONFIG_HOME is not an absolute path, if that file exists; otherwise
// Zanfo.ini in `programDirectory`, if that one exists. Null or empty
// variables count as unset.
[[nodiscard]] SettingsFile FindSettingsFile(const char* xdgConfigHome, const char* home,
                                            const std::string& programDirectory);

// UTF-8 when every byte of the file at `path` is valid UTF-8, and so it is
// for a file of ASCII alone, which reads the same either way; a Shift-JIS
// file with a Japanese key never is. Shift-JIS otherwise, a file that cannot
// be read included.
[[nodiscard]] SettingsEncoding DetectSettingsEncoding(const char* path) noexcept;

// The directory that holds the running program, '/' included; empty when the
// system cannot say.
[[nodiscard]] std::string ProgramDirectory();

}  // namespace zanfo::linux_edge
