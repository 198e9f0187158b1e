#include "run/quote_clipboard_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_fixture.h"
#include "support/bytes.h"

namespace zanfo {
namespace {

using test::SameBytes;
using test::SettingsFile;

using Block = std::string;

class QuoteClipboardTextTest : public testing::Test, protected test::RunFixture {};

TEST_F(QuoteClipboardTextTest, TalksToTheClipboardOnlyAtBothEnds) {
  WriteSettings(SettingsFile("> ", 0, 0));
  clipboard.PutText(Block("a\r\nb\0", 5));
  RunOnce();
  const std::vector<std::string> expected = {
      "IsClipboardFormatAvailable", "GetModuleFileNameA",
      "OpenClipboard", "GetClipboardData", "GlobalLock", "GlobalSize", "GlobalUnlock", "CloseClipboard",
      "GlobalAlloc", "GlobalLock",
      "OpenClipboard", "EmptyClipboard", "SetClipboardData", "GlobalUnlock", "CloseClipboard"};
  EXPECT_EQ(clipboard.calls(), expected);
  EXPECT_TRUE(SameBytes(Block("> a\r\n> b\0\0\0\0\0", 13), clipboard.TextBlock().value_or("")));
}

TEST_F(QuoteClipboardTextTest, WithoutTextNothingIsReadOrChanged) {
  WriteSettings(SettingsFile("> ", 0, 0));
  RunOnce();
  clipboard.PutOtherFormat();
  RunOnce();
  EXPECT_EQ(clipboard.calls(), (std::vector<std::string>{"IsClipboardFormatAvailable", "IsClipboardFormatAvailable"}));
  EXPECT_FALSE(clipboard.TextBlock().has_value());
  EXPECT_TRUE(clipboard.HoldsOtherFormat());
}

TEST_F(QuoteClipboardTextTest, TheNewTextReplacesEveryFormat) {
  clipboard.PutOtherFormat();
  clipboard.PutText("abc");
  RunOnce();
  EXPECT_FALSE(clipboard.HoldsOtherFormat());
  EXPECT_TRUE(SameBytes(Block("abc\0", 4), clipboard.TextBlock().value_or("")));
}

struct RunCase {
  const char* what;
  std::string settings;  // the file's contents; none when empty
  Block before;
  Block after;
};

// GoogleTest would otherwise show a case as its raw bytes, padding included.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }

class RunCases : public QuoteClipboardTextTest, public testing::WithParamInterface<RunCase> {};

TEST_P(RunCases, LeaveTheQuotedTextOnTheClipboard) {
  if (!GetParam().settings.empty()) WriteSettings(GetParam().settings);
  clipboard.PutText(GetParam().before);
  RunOnce();
  EXPECT_TRUE(SameBytes(GetParam().after, clipboard.TextBlock().value_or("(none)"))) << GetParam().what;
}

// Blocks are shown whole: the text, its NUL, and the spare zero bytes.
INSTANTIATE_TEST_SUITE_P(Blocks, RunCases, testing::Values(
    RunCase{"no settings file", "", Block("ab\r\ncd\0xyz", 10), Block("ab\r\ncd\0", 7)},
    RunCase{"bytes after the first NUL are dropped", SettingsFile("> ", 0, 0), Block("ab\0cd", 5),
            Block("> ab\0\0\0\0\0", 9)},
    RunCase{"a block that begins with NUL", SettingsFile("> ", 0, 0), Block("\0abc", 4),
            Block("> \0\0\0\0\0", 7)},
    RunCase{"a block without any NUL is taken whole", SettingsFile("", 0, 0), Block("abc"), Block("abc\0", 4)},
    RunCase{"kana flag 2 converts nothing", SettingsFile("", 0, 2), Block("\xB6\xDE\0", 3), Block("\xB6\xDE\0", 3)},
    RunCase{"kana flag 1 converts", SettingsFile("", 0, 1), Block("\xB6\xDE\0", 3), Block("\x83\x4B\0", 3)},
    RunCase{"width 0 wraps nothing", SettingsFile("", 0, 0), Block("abcdef"), Block("abcdef\0", 7)},
    RunCase{"width -5 wraps nothing", SettingsFile("", -5, 0), Block("abcdef"), Block("abcdef\0", 7)},
    RunCase{"width counts the text, not the quote mark", SettingsFile("> ", 3, 0), Block("abcdef"),
            Block("> abc\r\n> def\0\0\0", 15)},
    RunCase{"ten half-width kana at width 10", SettingsFile("> ", 10, 1),
            Block("\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA"),
            Block("> \x83\x41\x83\x43\x83\x45\x83\x47\x83\x49\r\n> \x83\x4A\x83\x4C\x83\x4E\x83\x50\x83\x52\0\0\0",
                  29)},
    // The wrapping takes each CR for a trail byte and counts no line end,
    // while the quoting finds two: the block still holds all three marks.
    RunCase{"lead bytes before CR LF", SettingsFile("> ", 10, 0), Block("a\x83\r\n\x83\r\nb"),
            Block("> a\x83\r\n> \x83\r\n> b\0\0\0", 17)}));

enum class Outcome { kUntouched, kQuoted, kQuotedWithDefaults, kEmptied };

struct Failure {
  const char* operation;
  int occurrence;
  Outcome outcome;
};

class PlatformFailure : public QuoteClipboardTextTest, public testing::WithParamInterface<Failure> {};

// Whichever single call fails, the clipboard keeps its text or gets the whole
// quoted text, and everything the run allocated is freed (the clipboard's
// destructor checks). Once EmptyClipboard has succeeded there is nothing
// left to keep, so a refused hand-over leaves the clipboard empty.
TEST_P(PlatformFailure, NeverLeavesAPartialClipboard) {
  WriteSettings(SettingsFile("> ", 0, 0));
  const Block original("a\r\nb\0", 5);
  clipboard.PutText(original);
  clipboard.FailOn(GetParam().operation, GetParam().occurrence);
  RunOnce();

  const std::optional<Block> after = clipboard.TextBlock();
  switch (GetParam().outcome) {
    case Outcome::kUntouched: EXPECT_TRUE(SameBytes(original, after.value_or("(none)"))); break;
    case Outcome::kQuoted: EXPECT_TRUE(SameBytes(Block("> a\r\n> b\0\0\0\0\0", 13), after.value_or("(none)"))); break;
    case Outcome::kQuotedWithDefaults: EXPECT_TRUE(SameBytes(Block("a\r\nb\0", 5), after.value_or("(none)"))); break;
    case Outcome::kEmptied: EXPECT_FALSE(after.has_value()); break;
  }
}

INSTANTIATE_TEST_SUITE_P(EachCall, PlatformFailure, testing::Values(
    Failure{"IsClipboardFormatAvailable", 1, Outcome::kUntouched},
    Failure{"GetModuleFileNameA", 1, Outcome::kQuotedWithDefaults},
    Failure{"OpenClipboard", 1, Outcome::kUntouched},
    Failure{"GetClipboardData", 1, Outcome::kUntouched},
    Failure{"GlobalLock", 1, Outcome::kUntouched},
    Failure{"GlobalSize", 1, Outcome::kUntouched},
    Failure{"GlobalAlloc", 1, Outcome::kUntouched},
    Failure{"GlobalLock", 2, Outcome::kUntouched},
    Failure{"OpenClipboard", 2, Outcome::kUntouched},
    Failure{"EmptyClipboard", 1, Outcome::kUntouched},
    Failure{"SetClipboardData", 1, Outcome::kEmptied}));

}  // namespace
}  // namespace zanfo
