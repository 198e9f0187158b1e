// Which clipboard tool reaches the desktop session: wl-clipboard on Wayland,
// xclip or xsel on X.
#pragma once

#include <optional>
#include <string>

#include "platform/posix/clipboard_tool.h"

namespace zanfo::linux_edge {

struct ToolChoice {
  std::optional<posix::ClipboardTool> tool;
  // Why there is none, for the user.
  std::string problem;
};

// wl-clipboard in a Wayland session (a set WAYLAND_DISPLAY), else xclip or
// xsel in an X session (a set DISPLAY). A Wayland session without
// wl-clipboard falls back to X, which it usually runs too. Null or empty
// variables count as unset.
[[nodiscard]] ToolChoice ChooseClipboardTool(const char* waylandDisplay, const char* display,
                                             const posix::FindProgram& find);

}  // namespace zanfo::linux_edge
