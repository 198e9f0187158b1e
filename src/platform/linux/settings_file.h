// Which settings file zanfo reads: the one in the user's configuration
// directory, or else the one beside the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The directory that holds the running program, '/' included; empty when the
// system cannot say.
[[nodiscard]] std::string ProgramDirectory();

}  // namespace zanfo::linux_edge
