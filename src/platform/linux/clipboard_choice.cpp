#include "platform/linux/clipboard_choice.h"

#include <utility>

namespace zanfo::linux_edge {

namespace {

bool IsSet(const char* variable) noexcept { return variable != nullptr && *variable != '\0'; }

// wl-copy would guess the type from the content, and takes text that starts
// like a mail header for a mail box: the type is always given.
posix::ClipboardTool WlClipboard(std::string paste, std::string copy) {
  return {"wl-clipboard",
          {paste, "--list-types"},
          {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"},
          {paste, "--no-newline"},
          "--type",
          {std::move(copy), "--type", "text/plain"},
          "text/plain",
          false};
}

posix::ClipboardTool Xclip(const std::string& program) {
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
posix::ClipboardTool Xsel(const std::string& program) {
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

ToolChoice ChooseClipboardTool(const char* waylandDisplay, const char* display,
                               const posix::FindProgram& find) {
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
