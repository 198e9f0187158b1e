// The run against heap allocations that fail, one at a time. This executable
// is linked with calloc wrapped, so that the allocations of the code pages'
// tables can be made to fail from the test; the texts themselves live in
// global memory blocks, which the in-memory clipboard makes fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// A text the run converts and wraps on its way into the block, and one whose
// lead byte before a CR LF hides a line end from the wrapping; and a text in
// the code page of its locale, which is not the system's.
struct Allocations {
  const char* what;
  std::string text;
  std::optional<std::uint32_t> locale;
  // The tables the run allocates: those of the text's code page, which tell
  // what its characters are, and the system's for the quote mark where the
  // two differ.
  int count;
  std::string quoted;
};

void PrintTo(const Allocations& allocations, std::ostream* os) { *os << allocations.what; }

const Allocations kWrappedOnTheWay{"wrapped on the way", "\xB6\xDE\xB7\xDE\xB8\xDE\r\nabcdef", std::nullopt, 2,
                                   std::string("> \x83\x4B\x83\x4D\r\n> \x83\x4F\r\n> abcd\r\n> ef\0\0\0", 29)};
// The wrapping takes the CR for a trail byte and breaks before the LF; the
// quoting finds a CR LF in the break.
const Allocations kLineEndHidden{"line end hidden from the wrapping", "\xB6\xDE\x83\r\nabcdef", std::nullopt, 2,
                                 std::string("> \x83\x4B\x83\r\r\n> \nabc\r\n> def\0\0\0", 24)};
// Code page 1252 has no kana to convert and no lead bytes.
const Allocations kOtherCodePage{"a locale of another code page", "\xB6\xDE\x83\r\nabcdef", 0x0409, 4,
                                 std::string("> \xB6\xDE\x83\r\n> abcd\r\n> ef\0\0\0", 22)};

class AllocationFailure : public testing::TestWithParam<std::pair<Allocations, int>>, protected test::RunFixture {};

// When a table cannot be had, the clipboard keeps its text (and the leak
// checker of the sanitizer build sees that nothing is left behind). The
// tables are made while the text is read, so they can never leave the
// clipboard empty.
TEST_P(AllocationFailure, LeavesTheClipboardAsItWas) {
  const auto& [allocations, failing] = GetParam();
  WriteSettings(test::SettingsFile("> ", 4, 1));
  clipboard.PutText(allocations.text);
  if (allocations.locale) clipboard.PutLocale(*allocations.locale);
  callocCalls = 0;
  failingCall = failing;
  EXPECT_EQ(RunOnce(), Outcome::kOutOfMemory);
  failingCall = 0;
  EXPECT_TRUE(test::SameBytes(allocations.text, clipboard.TextBlock().value_or("(none)")));
  EXPECT_EQ(std::ranges::count(clipboard.calls(), "EmptyClipboard"), 0);
}

INSTANTIATE_TEST_SUITE_P(EachTable, AllocationFailure,
                         testing::Values(std::pair{kWrappedOnTheWay, 1}, std::pair{kWrappedOnTheWay, 2},
                                         std::pair{kOtherCodePage, 1}, std::pair{kOtherCodePage, 2},
                                         std::pair{kOtherCodePage, 3}, std::pair{kOtherCodePage, 4}));

// The clipboard refuses the quoted text once it has been emptied: the run
// still holds its copy of the text it read, and puts that back.
TEST(AllocationFailureRestore, TheCopyReadOutlivesTheTransforms) {
  test::RunFixture run;
  run.WriteSettings(test::SettingsFile("> ", 4, 1));
  run.clipboard.PutText(kLineEndHidden.text);
  run.clipboard.FailOn("SetClipboardData(CF_TEXT)");
  EXPECT_EQ(run.RunOnce(), Outcome::kClipboardUnavailable);
  EXPECT_TRUE(test::SameBytes(kLineEndHidden.text, run.clipboard.TextBlock().value_or("(none)")));
}

class AllocationCount : public testing::TestWithParam<Allocations>, protected test::RunFixture {};

TEST_P(AllocationCount, TheSameRunSucceedsWhenNothingFails) {
  WriteSettings(test::SettingsFile("> ", 4, 1));
  clipboard.PutText(GetParam().text);
  if (GetParam().locale) clipboard.PutLocale(*GetParam().locale);
  callocCalls = 0;
  EXPECT_EQ(RunOnce(), Outcome::kQuoted);
  EXPECT_EQ(callocCalls, GetParam().count);
  EXPECT_TRUE(test::SameBytes(GetParam().quoted, clipboard.TextBlock().value_or("(none)")));
}

INSTANTIATE_TEST_SUITE_P(EachWay, AllocationCount, testing::Values(kWrappedOnTheWay, kLineEndHidden, kOtherCodePage));

}  // namespace
}  // namespace zanfo
