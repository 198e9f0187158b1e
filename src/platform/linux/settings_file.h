// Where zanfo looks for its settings file: in the user's configuration
// directory, then beside the program.
#pragma once

#include <string>
#include <vector>

namespace zanfo::linux_edge {

// $XDG_CONFIG_HOME/zanfo/Zanfo.ini, or ~/.config/zanfo/Zanfo.ini when
// XDG_CONFIG_HOME is not an absolute path; then Zanfo.ini in
// `programDirectory`. Null or empty variables count as unset, and a place
// that cannot be named is left out.
[[nodiscard]] std::vector<std::string> SettingsCandidates(const char* xdgConfigHome, const char* home,
                                                          const std::string& programDirectory);

// The directory that holds the running program, '/' included; empty when the
// system cannot say.
[[nodiscard]] std::string ProgramDirectory();

}  // namespace zanfo::linux_edge
