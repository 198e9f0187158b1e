/*
 * Builds the command for a paste, and finds a program by trying each named directory of a
 * colon-separated list in turn; the first executable file wins.
 */
#include "platform/posix/clipboard_tool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace zanfo::posix {

namespace {

bool IsExecutableFile(const std::string& candidate) noexcept {
  struct stat status {};
  // A directory can pass the X_OK test too, so the file must also be a regular one.
  return ::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(candidate.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> ClipboardTool::PasteCommand(const std::string& type) const {
  std::vector<std::string> command = paste;
  if (!typeOption.empty()) {
    command.push_back(typeOption);
    command.push_back(type);
  }
  return command;
}

std::optional<std::string> FindOnPath(const std::string& program, std::string_view path) {
  while (!path.empty()) {
    const std::size_t end = std::min(path.find(':'), path.size());
    const std::string_view directory = path.substr(0, end);
    // The last entry has no colon behind it, hence the cap: "/a:/b" leaves "/b", then nothing.
    path.remove_prefix(std::min(end + 1, path.size()));
    // An empty entry would mean the current directory: never look there.
    if (directory.empty()) continue;
    std::string candidate = std::string(directory) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace zanfo::posix
