#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace zanfo::posix {
namespace {

using std::chrono::milliseconds;

// As in zanfo itself.
const bool kSigpipeIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;

// The shell only makes the children's behaviour here; the program itself
// never starts one.
ChildRequest Shell(const std::string& script, bool captureOutput = true) {
  return {{"/bin/sh", "-c", script}, {}, captureOutput, milliseconds(10'000)};
}

TEST(RunChild, FeedsAndCollectsMegabytesBothWays) {
  std::string text;
  for (int line = 0; text.size() < 4u << 20; ++line) text += "line " + std::to_string(line) + "\n";
  const ChildResult result = RunChild({{"/bin/cat"}, text, true, milliseconds(10'000)});
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.output.view() == text) << result.output.length << " bytes back";
}

// The tools say why they failed on their standard error; the first line is
// what the user is shown.
TEST(RunChild, GivesTheExitCodeAndTheFirstLineOfTheMessage) {
  const ChildResult result = RunChild(Shell("echo out; echo 'Error: no display' >&2; echo more >&2; exit 3"));
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.output.view(), "out\n");
  EXPECT_EQ(result.message, "Error: no display");
}

TEST(RunChild, ToleratesAChildThatReadsNoInput) {
  ASSERT_TRUE(kSigpipeIgnored);
  const std::string input(1 << 20, 'x');
  const ChildResult result = RunChild({{"/bin/true"}, input, false, milliseconds(10'000)});
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.exitCode, 0);
}

// What a clipboard tool does when it copies: it forks a process that stays
// behind. Its exit is all that is waited for.
TEST(RunChild, DoesNotWaitForWhatTheChildLeavesBehind) {
  const ChildResult result =
      RunChild({{"/bin/sh", "-c", "cat >/dev/null; sleep 5 & exit 0"}, "text", false,
                milliseconds(2000)});
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(RunChild, PassesOnlyTheStandardDescriptors) {
  const int leaked = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC on purpose
  ASSERT_GE(leaked, 0);
  const ChildResult result = RunChild(Shell("ls /proc/$$/fd"));
  ::close(leaked);
  EXPECT_EQ(result.output.view(), "0\n1\n2\n");
}

TEST(RunChild, KillsAChildThatRunsOutOfTime) {
  // Whether it holds its output open past its time, or only does not exit.
  for (const bool captureOutput : {true, false}) {
    ChildRequest request = Shell("echo partial; exec sleep 60", captureOutput);
    request.timeLimit = milliseconds(200);
    EXPECT_EQ(RunChild(request).failure, "did not finish in time");
  }
}

TEST(RunChild, SaysWhyAChildDidNotRunToItsExit) {
  if (std::getenv("ZANFO_UNDER_VALGRIND") != nullptr) {
    GTEST_SKIP() << "valgrind runs posix_spawn as a plain fork, which cannot tell that the program failed to start";
  }
  EXPECT_EQ(RunChild({{"/nonexistent/tool"}, {}, true, milliseconds(1000)}).failure,
            "cannot be started: No such file or directory");
  EXPECT_EQ(RunChild(Shell("kill -TERM $$")).failure, "was ended by signal Terminated");
}

// With SIGCHLD ignored, as a launcher may hand it down, the system reaps the
// child itself: its exit status is gone, which is not a time-out, and its pid
// is nobody's to signal any more.
TEST(RunChild, ToldWhenTheExitStatusWasTakenAway) {
  const auto previous = std::signal(SIGCHLD, SIG_IGN);
  const ChildResult result = RunChild({{"/bin/true"}, {}, true, milliseconds(10'000)});
  std::signal(SIGCHLD, previous);
  EXPECT_EQ(result.failure, "ended, but its exit status was lost");
}

TEST(RunChild, EndsAChildThatGivesMoreThanItsLimit) {
  ChildRequest request = Shell("yes");
  request.outputLimit = 1 << 20;
  const ChildResult result = RunChild(request);
  EXPECT_TRUE(result.outputCut);
  EXPECT_EQ(result.failure, "gave more output than zanfo takes");
}

}  // namespace
}  // namespace zanfo::posix
