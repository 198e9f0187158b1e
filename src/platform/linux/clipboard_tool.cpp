#include "platform/linux/clipboard_tool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace zanfo::linux_edge {

namespace {

bool IsSet(const char* variable) noexcept { return variable != nullptr && *variable != '\0'; }

bool IsExecutableFile(const std::string& candidate) noexcept {
  struct stat status {};
  return ::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(candidate.c_str(), X_OK) == 0;
}

// wl-copy would guess the type from the content, and takes text that starts
// like a mail header for a mail box: the type is always given.
ClipboardTool WlClipboard(std::string paste, std::string copy) {
  return {"wl-clipboard",
          {paste, "--list-types"},
          {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"},
          {paste, "--no-newline"},
          "--type",
          {std::move(copy), "--type", "text/plain"},
          "text/plain",
          false};
}

ClipboardTool Xclip(const std::string& program) {
  return {"xclip",
          {program, "-selection", "clipboard", "-out", "-target", "TARGETS"},
          {"UTF8_STRING"},
          {program, "-selection", "clipboard", "-out"},
          "-target",
          {program, "-selection", "clipboard", "-in", "-target", "UTF8_STRING"},
          "UTF8_STRING",
          true};
}

// xsel asks for UTF-8 text by itself, but cannot list what is offered: an
// empty answer is all it gives for a clipboard without text.
ClipboardTool Xsel(const std::string& program) {
  return {"xsel",
          {},
          {},
          {program, "--clipboard", "--output"},
          {},
          {program, "--clipboard", "--input"},
          {},
          true};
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
    path.remove_prefix(std::min(end + 1, path.size()));
    // An empty entry would mean the current directory: never look there.
    if (directory.empty()) continue;
    std::string candidate = std::string(directory) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

ToolChoice ChooseClipboardTool(const char* waylandDisplay, const char* display,
                               const FindProgram& find) {
  if (IsSet(waylandDisplay)) {
    std::optional<std::string> paste = find("wl-paste");
    std::optional<std::string> copy = find("wl-copy");
    if (paste && copy) return {WlClipboard(std::move(*paste), std::move(*copy)), {}};
  }
  if (IsSet(display)) {
    if (const std::optional<std::string> xclip = find("xclip")) return {Xclip(*xclip), {}};
    if (const std::optional<std::string> xsel = find("xsel")) return {Xsel(*xsel), {}};
  }
  if (!IsSet(waylandDisplay) && !IsSet(display)) {
    return {std::nullopt, "no desktop to reach: neither WAYLAND_DISPLAY nor DISPLAY is set"};
  }
  return {std::nullopt,
          "no clipboard tool found on PATH: install wl-clipboard (Wayland), or xclip or xsel (X)"};
}

}  // namespace zanfo::linux_edge
