// Which clipboard tool reaches the desktop session: wl-clipboard on Wayland,
// xclip or xsel on X.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/posix/clipboard_tool.h"

namespace zanfo::linux_edge {

struct ToolChoice {
  std::optional<posix::ClipboardTool> tool;
  // Why there is none, for the user.
  std::string problem;
};

// Whether a Wayland compositor answers at the session's socket.
using CompositorAnswers = std::function<bool()>;

// wl-clipboard in a Wayland session (a set WAYLAND_DISPLAY), else xclip or
// xsel in an X session (a set DISPLAY). A Wayland session without
// wl-clipboard falls back to X, which it usually runs too, and so does one
// whose compositor does not answer when X has a tool. Null or empty
// variables count as unset.
[[nodiscard]] ToolChoice ChooseClipboardTool(const char* waylandDisplay, const char* display,
                                             const posix::FindProgram& find,
                                             const CompositorAnswers& compositorAnswers);

// Whether a compositor accepts a connection at `waylandDisplay`: a socket
// path, or a name in `runtimeDirectory` ($XDG_RUNTIME_DIR), as Wayland
// clients resolve it.
[[nodiscard]] bool WaylandCompositorAnswers(const char* waylandDisplay, const char* runtimeDirectory);

}  // namespace zanfo::linux_edge
