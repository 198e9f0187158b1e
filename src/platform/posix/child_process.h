// Running a helper program without a shell, with a time limit on everything.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/text_channel.h"

namespace zanfo::posix {

struct ChildRequest {
  // The program's full path first, then its arguments.
  std::vector<std::string> argv;
  // Fed to the child's standard input, which is closed afterwards.
  std::string_view input;
  // Whether the child's standard output is kept; otherwise it goes to
  // /dev/null.
  bool captureOutput = false;
  std::chrono::milliseconds timeLimit{10'000};
  // The most output taken: a child that gives more is ended.
  std::size_t outputLimit = SIZE_MAX;
  // Whether the child is to go on when zanfo is stopped once it has all of
  // its input: it serves what zanfo leaves behind. Until then, and any
  // other child always, it ends with zanfo.
  bool outlivesZanfo = false;
  // Given each line the child wrote to its standard error, without its line
  // end, once it has ended: a tool may tell there what it did.
  std::function<void(std::string_view line)> messageLines = nullptr;
};

struct ChildResult {
  // Why the child did not run to a normal exit; empty when it did.
  std::string failure;
  int exitCode = -1;
  // Its standard output, grown as it came and never beyond the limit and
  // a byte.
  ChannelText output;
  // Whether the child was ended for giving more than the output limit.
  bool outputCut = false;
  // The first line it wrote to its standard error, for the user: the tools
  // say there why they failed.
  std::string message;
};

// Starts the child with posix_spawn and waits for it to exit, feeding its
// input and collecting its output meanwhile. A child still running when the
// time limit runs out is killed. Only the child itself is waited for: a
// process it leaves behind holds none of our descriptors, unless it keeps the
// captured output open, which then runs into the time limit. Its standard
// error goes to a file of its own, which a process it leaves behind may keep
// open without holding anything up.
//
// SIGPIPE must be ignored, as zanfo does from its start: a child that exits
// before it has read all of its input then ends the feeding, not us. SIGCHLD
// must not be ignored, or the system takes the child's exit status away: a
// result then says that it was lost.
[[nodiscard]] ChildResult RunChild(const ChildRequest& request);

// From now on SIGTERM, SIGINT and SIGHUP end zanfo with 128 and the signal's
// number, after they have ended and reaped the child that runs, unless it
// has all of its input and outlives zanfo. A signal that zanfo was started
// with ignored stays ignored.
void EndChildrenWhenStopped() noexcept;

}  // namespace zanfo::posix
