#include "platform/win32/quote_clipboard_text.h"

#include <gtest/gtest.h>

#include <optional>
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
      "IsClipboardFormatAvailable(CF_TEXT)", "GetModuleFileNameA",
      "OpenClipboard", "GetClipboardData(CF_TEXT)", "GlobalLock", "GlobalSize", "GlobalUnlock",
      "GetClipboardData(CF_UNICODETEXT)", "CloseClipboard",
      "GlobalAlloc", "GlobalLock",
      "OpenClipboard", "EmptyClipboard", "SetClipboardData(CF_TEXT)", "GlobalUnlock", "CloseClipboard"};
  EXPECT_EQ(clipboard.calls(), expected);
  EXPECT_TRUE(SameBytes(Block("> a\r\n> b\0\0\0\0\0", 13), clipboard.TextBlock().value_or("")));
}

TEST_F(QuoteClipboardTextTest, WithoutTextNothingIsReadOrChanged) {
  WriteSettings(SettingsFile("> ", 0, 0));
  RunOnce();
  clipboard.PutOtherFormat();
  RunOnce();
  EXPECT_EQ(clipboard.calls(),
            (std::vector<std::string>{"IsClipboardFormatAvailable(CF_TEXT)", "IsClipboardFormatAvailable(CF_TEXT)"}));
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

// What a run leaves on the clipboard.
enum class Leaves { kOldText, kQuotedText, kTextQuotedWithDefaults, kNothing };

// The clipboard holds a text in code page 932, or a Unicode text with a lossy
// copy in code page 932, which is the one quoted then.
enum class Source { kAnsi, kUnicode };

struct Failure {
  Source source;
  const char* operation;
  int occurrence;
  Leaves leaves;
  Outcome outcome;
};

void PrintTo(const Failure& failure, std::ostream* os) {
  *os << (failure.source == Source::kAnsi ? "ANSI " : "Unicode ") << failure.operation << " #" << failure.occurrence;
}

class PlatformFailure : public QuoteClipboardTextTest, public testing::WithParamInterface<Failure> {};

// Whichever single call fails, the clipboard keeps its text or gets the whole
// quoted text, everything the run allocated is freed (the clipboard's
// destructor checks), and the run says why it stopped. Once EmptyClipboard
// has succeeded there is nothing left to keep, so a refused hand-over leaves
// the clipboard empty.
TEST_P(PlatformFailure, NeverLeavesAPartialClipboard) {
  const Failure& failure = GetParam();
  WriteSettings(SettingsFile("> ", 0, 0));
  const Block ansi("a?\r\nb\0", 6);
  const std::u16string unicode(u"a\U0001F600\r\nb\0", 7);
  clipboard.PutText(ansi);
  if (failure.source == Source::kUnicode) clipboard.PutUnicodeText(unicode);
  clipboard.FailOn(failure.operation, failure.occurrence);
  EXPECT_EQ(RunOnce(), failure.outcome);

  const std::optional<Block> text = clipboard.TextBlock();
  const std::optional<std::u16string> unicodeText = clipboard.UnicodeTextBlock();
  switch (failure.leaves) {
    case Leaves::kOldText:
      EXPECT_TRUE(SameBytes(ansi, text.value_or("(none)")));
      if (failure.source == Source::kUnicode) {
        EXPECT_EQ(unicodeText, unicode);
      }
      break;
    case Leaves::kQuotedText:
      if (failure.source == Source::kUnicode) {
        EXPECT_EQ(unicodeText, std::u16string(u"> a\U0001F600\r\n> b\0", 11));
        EXPECT_FALSE(text.has_value());
      } else {
        EXPECT_TRUE(SameBytes(Block("> a?\r\n> b\0\0\0\0\0", 14), text.value_or("(none)")));
      }
      break;
    case Leaves::kTextQuotedWithDefaults: EXPECT_TRUE(SameBytes(Block("a?\r\nb\0", 6), text.value_or("(none)"))); break;
    case Leaves::kNothing: EXPECT_FALSE(text.has_value() || unicodeText.has_value()); break;
  }
}

INSTANTIATE_TEST_SUITE_P(EachCall, PlatformFailure, testing::Values(
    Failure{Source::kAnsi, "", 0, Leaves::kQuotedText, Outcome::kQuoted},
    Failure{Source::kAnsi, "IsClipboardFormatAvailable(CF_TEXT)", 1, Leaves::kOldText, Outcome::kNoText},
    Failure{Source::kAnsi, "GetModuleFileNameA", 1, Leaves::kTextQuotedWithDefaults, Outcome::kQuoted},
    Failure{Source::kAnsi, "OpenClipboard", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "GetClipboardData(CF_TEXT)", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "GlobalLock", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "GlobalSize", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "GlobalAlloc", 1, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "GlobalLock", 2, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "OpenClipboard", 2, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "EmptyClipboard", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "SetClipboardData(CF_TEXT)", 1, Leaves::kNothing, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "", 0, Leaves::kQuotedText, Outcome::kQuoted},
    Failure{Source::kUnicode, "GlobalLock", 2, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "GlobalSize", 2, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "GlobalAlloc", 1, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kUnicode, "GlobalLock", 3, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kUnicode, "OpenClipboard", 2, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "EmptyClipboard", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "SetClipboardData(CF_UNICODETEXT)", 1, Leaves::kNothing,
            Outcome::kClipboardUnavailable}));

}  // namespace
}  // namespace zanfo
