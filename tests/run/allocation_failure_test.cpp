// The run against heap allocations that fail, one at a time. This executable
// is linked with calloc wrapped, so that the working texts' allocations can be
// made to fail from the test.
#include <gtest/gtest.h>

#include <cstddef>

#include "run/run_fixture.h"
#include "support/bytes.h"

extern "C" void* __real_calloc(std::size_t count, std::size_t size);

namespace {
int callocCalls = 0;
int failingCall = 0;
}  // namespace

extern "C" void* __wrap_calloc(std::size_t count, std::size_t size) {
  return ++callocCalls == failingCall ? nullptr : __real_calloc(count, size);
}

namespace zanfo {
namespace {

class AllocationFailure : public testing::TestWithParam<int>, protected test::RunFixture {};

// The run copies the clipboard text, converts it and wraps it: three working
// texts. Whichever of them cannot be had, the clipboard keeps its text and
// the texts already made are freed (the leak checker of the sanitizer build
// sees to that).
TEST_P(AllocationFailure, LeavesTheClipboardAsItWas) {
  WriteSettings(test::SettingsFile("> ", 4, 1));
  const std::string original("\xB6\xDE\xB7\xDE\xB8\xDE\r\nabcdef");
  clipboard.PutText(original);
  callocCalls = 0;
  failingCall = GetParam();
  RunOnce();
  failingCall = 0;
  EXPECT_TRUE(test::SameBytes(original, clipboard.TextBlock().value_or("(none)")));
}

INSTANTIATE_TEST_SUITE_P(EachWorkingText, AllocationFailure, testing::Values(1, 2, 3));

TEST(AllocationFailureBaseline, TheSameRunSucceedsWhenNothingFails) {
  test::RunFixture run;
  run.WriteSettings(test::SettingsFile("> ", 4, 1));
  run.clipboard.PutText("\xB6\xDE\xB7\xDE\xB8\xDE\r\nabcdef");
  callocCalls = 0;
  run.RunOnce();
  EXPECT_EQ(callocCalls, 3);
  EXPECT_TRUE(test::SameBytes(std::string("> \x83\x4B\x83\x4D\r\n> \x83\x4F\r\n> abcd\r\n> ef\0\0\0", 29),
                              run.clipboard.TextBlock().value_or("(none)")));
}

}  // namespace
}  // namespace zanfo
