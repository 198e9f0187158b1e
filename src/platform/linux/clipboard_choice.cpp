#include "platform/linux/clipboard_choice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string_view>
#include <utility>

namespace zanfo::linux_edge {

namespace {

using posix::ClipboardTool;
using posix::TextEncoding;

bool IsSet(const char* variable) noexcept { return variable != nullptr && *variable != '\0'; }

// wl-copy would guess the type from the content, and takes text that starts
// like a mail header for a mail box: the type is always given. Text copied
// from X through XWayland keeps its X types.
ClipboardTool WlClipboard(std::string paste, std::string copy) {
  return {"wl-clipboard",
          {paste, "--list-types"},
          {{"text/plain;charset=utf-8"},
           {"UTF8_STRING"},
           {"text/plain"},
           {"STRING", TextEncoding::kLatin1},
           {"TEXT", TextEncoding::kUtf8OrLatin1}},
          {paste, "--no-newline"},
          "--type",
          {std::move(copy), "--type", "text/plain"},
          "text/plain",
          false,
          {"No selection", "No suitable type", "Nothing is copied"}};
}

// xclip owns the clipboard before it returns from a copy. As an owner it
// answers a request for any type with its text, so its answer in a type the
// clipboard does not offer is no text of that type.
ClipboardTool Xclip(const std::string& program) {
  return {"xclip",
          {program, "-selection", "clipboard", "-out", "-target", "TARGETS"},
          {{"UTF8_STRING"},
           {"text/plain;charset=utf-8"},
           {"STRING", TextEncoding::kLatin1},
           {"TEXT", TextEncoding::kUtf8OrLatin1}},
          {program, "-selection", "clipboard", "-out"},
          "-target",
          {program, "-selection", "clipboard", "-in", "-target", "UTF8_STRING"},
          "UTF8_STRING",
          false,
          {"not available"}};
}

// xsel asks for UTF-8 text by itself, but cannot list what is offered: an
// empty answer is all it gives for a clipboard without text. Which type it
// got, and how long the text was, it tells only in its trace (xsel_trace.h).
// It returns from a copy before the process it leaves behind owns the
// clipboard.
ClipboardTool Xsel(const std::string& program) {
  return {"xsel",
          {},
          {},
          {program, "--clipboard", "--output", "--verbose", "--verbose", "--verbose", "--verbose"},
          {},
          {program, "--clipboard", "--input"},
          {},
          true,
          {}};
}

std::optional<ClipboardTool> XTool(const posix::FindProgram& find) {
  if (const std::optional<std::string> xclip = find("xclip")) return Xclip(*xclip);
  if (const std::optional<std::string> xsel = find("xsel")) return Xsel(*xsel);
  return std::nullopt;
}

}  // namespace

ToolChoice ChooseClipboardTool(const char* waylandDisplay, const char* display, const posix::FindProgram& find,
                               const CompositorAnswers& compositorAnswers) {
  std::optional<ClipboardTool> x = IsSet(display) ? XTool(find) : std::nullopt;
  if (IsSet(waylandDisplay)) {
    std::optional<std::string> paste = find("wl-paste");
    std::optional<std::string> copy = find("wl-copy");
    // Without X to fall back to, wl-clipboard says itself what is wrong.
    if (paste && copy && (!x || compositorAnswers())) return {WlClipboard(std::move(*paste), std::move(*copy)), {}};
  }
  if (x) return {std::move(x), {}};
  if (!IsSet(waylandDisplay) && !IsSet(display)) {
    return {std::nullopt, "no desktop to reach: neither WAYLAND_DISPLAY nor DISPLAY is set"};
  }
  return {std::nullopt,
          "no clipboard tool found on PATH: install wl-clipboard (Wayland), or xclip or xsel (X)"};
}

bool WaylandCompositorAnswers(const char* waylandDisplay, const char* runtimeDirectory) {
  if (!IsSet(waylandDisplay)) return false;
  std::string path = waylandDisplay;
  if (path.front() != '/') {
    if (!IsSet(runtimeDirectory)) return false;
    path = std::string(runtimeDirectory) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return answered;
}

}  // namespace zanfo::linux_edge
