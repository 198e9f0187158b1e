/*
 * Reads the arguments once from left to right into a CommandLine, then checks how the options go
 * together. An unknown argument or a missing value ends the reading at once with a usage error.
 * The rules that tie options to --filter wait until the loop is done, so "--raw --filter" is as
 * good as "--filter --raw".
 */
#include "platform/posix/command_line.h"

#include <string_view>
#include <utility>

namespace zanfo::posix {

namespace {

constexpr std::string_view kEncodingOption = "--encoding";

CommandLine Only(CommandLine::Action action) {
  CommandLine commandLine;
  commandLine.action = action;
  return commandLine;
}

CommandLine UsageError(std::string error) {
  CommandLine commandLine = Only(CommandLine::Action::kUsageError);
  commandLine.error = std::move(error);
  return commandLine;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine commandLine;
  bool filter = false;
  // --help and --version answer in place of a run, but only to a command line
  // that is right as a whole.
  std::optional<CommandLine::Action> answer;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--help" || argument == "--version") {
      // The first of the two wins: "--version --help" answers with the version.
      if (!answer) answer = argument == "--help" ? CommandLine::Action::kHelp : CommandLine::Action::kVersion;
    } else if (argument == "--filter") {
      filter = true;
    } else if (argument == "--raw") {
      commandLine.raw = true;
    } else if (argument.starts_with(kEncodingOption) &&
               argument.substr(kEncodingOption.size()).starts_with('=')) {
      // "--encoding=" stores an empty string, which still counts as given; the check after the
      // loop refuses it.
      commandLine.encoding = argument.substr(kEncodingOption.size() + 1);
    } else if (argument == kEncodingOption) {
      // Stepping `at` here consumes the value, so the loop does not read it as an option, even
      // when it starts with dashes.
      if (++at == arguments.size()) return UsageError("--encoding needs an encoding");
      commandLine.encoding = arguments[at];
    } else {
      return UsageError("unknown argument '" + std::string(argument) + "'");
    }
  }
  if (answer) return Only(*answer);
  if (!filter && (commandLine.raw || commandLine.encoding)) {
    return UsageError("--raw and --encoding go with --filter");
  }
  if (commandLine.raw && commandLine.encoding) return UsageError("--raw converts no encoding");
  if (commandLine.encoding && commandLine.encoding->empty()) {
    return UsageError("--encoding needs an encoding");
  }
  if (filter) commandLine.action = CommandLine::Action::kFilter;
  return commandLine;
}

}  // namespace zanfo::posix
