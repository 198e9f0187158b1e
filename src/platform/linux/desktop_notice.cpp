#include "platform/linux/desktop_notice.h"

#include <unistd.h>

#include <chrono>
#include <optional>

#include "platform/posix/child_process.h"
#include "platform/posix/clipboard_tool.h"

namespace zanfo::linux_edge {

namespace {

// notify-send waits for the notification service, which D-Bus may first
// have to start; a run that could not quote has no reason to wait longer.
constexpr std::chrono::seconds kNoticeTimeLimit{3};

}  // namespace

void ShowNoticeUnlessWatched(const std::string& message, const char* path) {
  if (::isatty(STDERR_FILENO) == 1) return;
  const std::optional<std::string> notifySend = posix::FindOnPath("notify-send", path != nullptr ? path : "");
  if (!notifySend) return;
  posix::ChildRequest notice{{*notifySend, "--app-name=zanfo", "zanfo", message}, {}, false, kNoticeTimeLimit};
  static_cast<void>(posix::RunChild(notice));
}

}  // namespace zanfo::linux_edge
