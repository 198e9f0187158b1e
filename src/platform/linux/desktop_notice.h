// Messages of a run that nobody watches: started from a key, it has no
// terminal, and what it writes to standard error goes unread.
#pragma once

#include <string>

namespace zanfo::linux_edge {

// Shows `message` as a desktop notification through notify-send, found on
// `path` (as in $PATH), when standard error is no terminal. Without
// notify-send nothing happens.
void ShowNoticeUnlessWatched(const std::string& message, const char* path);

}  // namespace zanfo::linux_edge
