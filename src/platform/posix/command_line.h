// What the user asked for on the command line.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace zanfo::posix {

struct CommandLine {
  enum class Action { kQuoteClipboard, kFilter, kHelp, kVersion, kUsageError };

  Action action = Action::kQuoteClipboard;
  // Filter only: the input is the clipboard block itself, and nothing is converted.
  bool raw = false;
  // Filter only: the encoding of input and output; the locale's when not given.
  std::optional<std::string> encoding;
  // For kUsageError: what is wrong.
  std::string error;
};

// Reads the arguments after the program name.
[[nodiscard]] CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace zanfo::posix
