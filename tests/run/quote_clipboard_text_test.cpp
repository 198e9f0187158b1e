#include "platform/win32/quote_clipboard_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/clipboard_exchange.h"
#include "run/run_fixture.h"
#include "support/bytes.h"

namespace zanfo {
namespace {

using test::SameBytes;
using test::SettingsFile;

using Block = std::string;

class QuoteClipboardTextTest : public testing::Test, protected test::RunFixture {};

// The text is copied once, into the block that would go back should the
// clipboard refuse the quoted text; the quoted text is written once, into a
// block that grows to its size.
TEST_F(QuoteClipboardTextTest, TalksToTheClipboardOnlyAtBothEnds) {
  WriteSettings(SettingsFile("> ", 0, 0));
  clipboard.PutText(Block("a\r\nb\0", 5));
  RunOnce();
  const std::vector<std::string> expected = {
      "IsClipboardFormatAvailable(CF_TEXT)", "GetModuleFileNameW", "OpenForReading",
      "RegisterClipboardFormatA(ExcludeClipboardContentFromMonitorProcessing)",
      "RegisterClipboardFormatA(CanIncludeInClipboardHistory)",
      "RegisterClipboardFormatA(CanUploadToCloudClipboard)", "CreateClipboardWindow",
      "OpenClipboard", "GetClipboardData(CF_LOCALE)",
      "GetClipboardData(CF_TEXT)", "GlobalLock", "GlobalSize", "GlobalAlloc", "GlobalLock", "GlobalUnlock",
      "IsClipboardFormatAvailable(ExcludeClipboardContentFromMonitorProcessing)",
      "IsClipboardFormatAvailable(CanIncludeInClipboardHistory)",
      "IsClipboardFormatAvailable(CanUploadToCloudClipboard)", "GetClipboardData(CF_UNICODETEXT)",
      "GetClipboardSequenceNumber", "CloseClipboard",
      "GlobalAlloc", "GlobalLock", "GlobalUnlock", "GlobalReAlloc", "GlobalLock",
      "OpenClipboard", "GetClipboardSequenceNumber", "EmptyClipboard", "SetClipboardData(CF_TEXT)", "GlobalUnlock",
      "CloseClipboard", "GlobalUnlock", "GlobalFree"};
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
  WriteSettings(SettingsFile("> ", 0, 0));
  clipboard.PutOtherFormat();
  clipboard.PutText("abc");
  RunOnce();
  EXPECT_FALSE(clipboard.HoldsOtherFormat());
  EXPECT_TRUE(SameBytes(Block("> abc\0\0\0\0\0", 10), clipboard.TextBlock().value_or("")));
}

// Another program holds the clipboard open for a moment, at the read and at
// the write: the run tries again every 10 ms, up to 10 times in all.
TEST_F(QuoteClipboardTextTest, WaitsForAnotherProgramToLetGoOfTheClipboard) {
  WriteSettings(SettingsFile("> ", 0, 0));
  clipboard.PutText("abc");
  clipboard.FailOn("OpenClipboard", 1, 3);
  EXPECT_EQ(RunOnce(), Outcome::kQuoted);
  std::vector<std::string> opening;
  std::ranges::copy_if(clipboard.calls(), std::back_inserter(opening),
                       [](const std::string& call) { return call == "OpenClipboard" || call.starts_with("Sleep"); });
  EXPECT_EQ(opening, (std::vector<std::string>{"OpenClipboard", "Sleep(10)", "OpenClipboard", "Sleep(10)",
                                               "OpenClipboard", "Sleep(10)", "OpenClipboard", "OpenClipboard"}));
  EXPECT_TRUE(SameBytes(Block("> abc\0\0\0\0\0", 10), clipboard.TextBlock().value_or("")));
}

// Another program changes the clipboard while the run quotes what it read:
// a password manager empties it, or the user copies something else. The
// newer content stays, whatever it is.
class ChangedMeanwhile : public QuoteClipboardTextTest, public testing::WithParamInterface<std::optional<Block>> {};

TEST_P(ChangedMeanwhile, TheNewerContentStays) {
  const std::optional<Block>& newer = GetParam();
  WriteSettings(SettingsFile("> ", 0, 0));
  clipboard.PutText("secret");
  clipboard.BeforeCall("OpenClipboard", 2, [&] {
    clipboard.Clear();
    if (newer) clipboard.PutText(*newer);
  });
  EXPECT_EQ(RunOnce(), Outcome::kClipboardChanged);
  EXPECT_EQ(clipboard.TextBlock(), newer);
  EXPECT_EQ(std::ranges::count(clipboard.calls(), "EmptyClipboard"), 0);
}

INSTANTIATE_TEST_SUITE_P(EmptiedOrCopied, ChangedMeanwhile, testing::Values(std::nullopt, Block("newer")));

// The run takes and gives texts of `limit` bytes at most, and knows the
// quoted text's size before it empties the clipboard: a text larger than
// that leaves the clipboard as it was.
struct LimitCase {
  const char* what;
  std::string settings;
  Block ansi;
  std::optional<std::u16string> unicode;
  std::size_t limit;
  Outcome outcome;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.what; }

Block Repeated(std::string_view piece, int times) {
  Block repeated;
  for (int time = 0; time < times; ++time) repeated += piece;
  return repeated;
}

class Limits : public QuoteClipboardTextTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, HoldForTheTextQuotedAndTheQuotedText) {
  const LimitCase& c = GetParam();
  WriteSettings(c.settings);
  clipboard.PutText(c.ansi);
  if (c.unicode) clipboard.PutUnicodeText(*c.unicode);
  EXPECT_EQ(RunOnce(c.limit), c.outcome);
  if (c.outcome == Outcome::kTooLarge) {
    EXPECT_EQ(clipboard.TextBlock(), c.ansi);
    EXPECT_EQ(clipboard.UnicodeTextBlock(), c.unicode);
    EXPECT_EQ(std::ranges::count(clipboard.calls(), "EmptyClipboard"), 0);
  }
}

// The limit counts the quoted text without its terminator: "> ab\r\n> cd"
// is 10 bytes, though its block holds more.
INSTANTIATE_TEST_SUITE_P(Sizes, Limits, testing::Values(
    LimitCase{"a quoted text as large as the limit", SettingsFile("> ", 0, 0), "ab\r\ncd", std::nullopt, 10,
              Outcome::kQuoted},
    LimitCase{"a quoted text one byte larger", SettingsFile("> ", 0, 0), "ab\r\ncd", std::nullopt, 9,
              Outcome::kTooLarge},
    LimitCase{"quote marks that pass the limit long before the text ends", SettingsFile("> > > > > ", 0, 0),
              Repeated("\r\n", 100), std::nullopt, 1000, Outcome::kTooLarge},
    // The system's Unicode text of an ANSI text is twice as large; it counts
    // only when it is the text quoted.
    LimitCase{"an ANSI text whose Unicode copy passes the limit", SettingsFile("> ", 0, 0), "abcdefgh",
              u"abcdefgh", 15, Outcome::kQuoted},
    LimitCase{"a Unicode text that passes the limit", SettingsFile("> ", 0, 0), "a?b?", u"a\U0001F600b\U0001F600",
              10, Outcome::kTooLarge},
    LimitCase{"a quoted Unicode text as large as the limit", SettingsFile("> ", 0, 0), "a?", u"a\U0001F600", 10,
              Outcome::kQuoted},
    LimitCase{"a quoted Unicode text that passes the limit", SettingsFile("> ", 0, 0), "a?", u"a\U0001F600", 9,
              Outcome::kTooLarge}));

// A password manager's text keeps its markers, value for value, when it is
// quoted; a text without them gains none.
struct MarkerCase {
  const char* what;
  std::vector<std::pair<std::string, Block>> markers;
  std::optional<std::u16string> unicodeText = std::nullopt;
  // The marker values on the clipboard afterwards, where they differ.
  std::vector<std::pair<std::string, Block>> after = markers;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.what; }

class Markers : public QuoteClipboardTextTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, StayWithTheQuotedText) {
  const MarkerCase& c = GetParam();
  WriteSettings(SettingsFile("> ", 0, 0));
  clipboard.PutText("a?");
  if (c.unicodeText) clipboard.PutUnicodeText(*c.unicodeText);
  for (const auto& [name, value] : c.markers) clipboard.PutRegistered(name, value);
  EXPECT_EQ(RunOnce(), Outcome::kQuoted);
  if (c.unicodeText) {
    EXPECT_EQ(clipboard.UnicodeTextBlock(), std::u16string(u"> a\U0001F600\0", 6));
  } else {
    EXPECT_TRUE(SameBytes(Block("> a?\0\0\0\0\0", 9), clipboard.TextBlock().value_or("(none)")));
  }
  for (const char* marker : kPrivacyMarkers) {
    const auto expected = std::ranges::find(c.after, std::string(marker), &std::pair<std::string, Block>::first);
    EXPECT_EQ(clipboard.RegisteredBlock(marker),
              expected == c.after.end() ? std::nullopt : std::optional(expected->second))
        << marker;
  }
}

const Block kDwordZero(4, '\0');

INSTANTIATE_TEST_SUITE_P(Texts, Markers, testing::Values(
    MarkerCase{"no markers", {}},
    MarkerCase{"history alone", {{"CanIncludeInClipboardHistory", kDwordZero}}},
    MarkerCase{"all three",
               {{"ExcludeClipboardContentFromMonitorProcessing", Block("\x01\x02\x03\x04\x05", 5)},
                {"CanIncludeInClipboardHistory", kDwordZero},
                {"CanUploadToCloudClipboard", kDwordZero}}},
    MarkerCase{"on Unicode text", {{"CanUploadToCloudClipboard", kDwordZero}}, std::u16string(u"a\U0001F600\0", 4)},
    MarkerCase{"an empty block becomes a DWORD 0",
               {{"ExcludeClipboardContentFromMonitorProcessing", Block()}},
               std::nullopt,
               {{"ExcludeClipboardContentFromMonitorProcessing", kDwordZero}}}));

// Without a settings file, or with settings that change nothing, the
// clipboard keeps its text and everything beside it: the run does not even
// open it a second time.
struct UnchangedCase {
  const char* what;
  std::string settings;  // the file's contents; none when empty
  Block text;
  std::optional<std::u16string> unicodeText = std::nullopt;
};

void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.what; }

class Unchanged : public QuoteClipboardTextTest, public testing::WithParamInterface<UnchangedCase> {};

TEST_P(Unchanged, LeavesTheClipboardAlone) {
  const UnchangedCase& c = GetParam();
  if (!c.settings.empty()) WriteSettings(c.settings);
  clipboard.PutOtherFormat();
  clipboard.PutText(c.text);
  if (c.unicodeText) clipboard.PutUnicodeText(*c.unicodeText);
  EXPECT_EQ(RunOnce(), Outcome::kQuoted);
  EXPECT_EQ(std::ranges::count(clipboard.calls(), "OpenClipboard"), 1);
  EXPECT_TRUE(clipboard.HoldsOtherFormat());
  EXPECT_TRUE(SameBytes(c.text, clipboard.TextBlock().value_or("(none)")));
  EXPECT_EQ(clipboard.UnicodeTextBlock(), c.unicodeText);
}

INSTANTIATE_TEST_SUITE_P(Runs, Unchanged, testing::Values(
    UnchangedCase{"no settings file", "", Block("ab\r\ncd\0", 7)},
    UnchangedCase{"settings that change nothing", SettingsFile("", 0, 0), Block("ab\r\ncd\0", 7)},
    UnchangedCase{"kana flag 1 on a text without kana", SettingsFile("", 0, 1), Block("abc\0", 4)},
    UnchangedCase{"a width that every line fits", SettingsFile("", 10, 0), Block("abc\r\ndef\0", 9)},
    UnchangedCase{"Unicode text and no settings file", "", Block("a?\0", 3), std::u16string(u"a\U0001F600\0", 4)}));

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
    RunCase{"no settings file: the block stays whole", "", Block("ab\r\ncd\0xyz", 10), Block("ab\r\ncd\0xyz", 10)},
    RunCase{"bytes after the first NUL are dropped", SettingsFile("> ", 0, 0), Block("ab\0cd", 5),
            Block("> ab\0\0\0\0\0", 9)},
    RunCase{"a block that begins with NUL", SettingsFile("> ", 0, 0), Block("\0abc", 4),
            Block("> \0\0\0\0\0", 7)},
    RunCase{"a block without any NUL is taken whole", SettingsFile("> ", 0, 0), Block("abc"),
            Block("> abc\0\0\0\0\0", 10)},
    RunCase{"kana flag 2 converts nothing", SettingsFile("> ", 0, 2), Block("\xB6\xDE\0", 3),
            Block("> \xB6\xDE\0\0\0\0\0", 9)},
    RunCase{"kana flag 1 converts", SettingsFile("", 0, 1), Block("\xB6\xDE\0", 3), Block("\x83\x4B\0", 3)},
    RunCase{"width 0 wraps nothing", SettingsFile("> ", 0, 0), Block("abcdef"), Block("> abcdef\0\0\0\0\0", 13)},
    RunCase{"width -5 wraps nothing", SettingsFile("> ", -5, 0), Block("abcdef"), Block("> abcdef\0\0\0\0\0", 13)},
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

// What a run leaves on the clipboard: the old texts, or the quoted text; and
// beside either of them, the markers that the old text had.
enum class Leaves { kOldText, kQuotedText };

// The clipboard holds a text in code page 932; or a Unicode text with a lossy
// copy in code page 932, which is the one quoted then; or a text in code
// page 932, with its locale, that a password manager marked.
enum class Source { kAnsi, kUnicode, kMarked };

struct Failure {
  Source source;
  const char* operation;
  int occurrence;
  Leaves leaves;
  Outcome outcome;
  // How many calls fail in a row from `occurrence` on.
  int times = 1;
};

void PrintTo(const Failure& failure, std::ostream* os) {
  constexpr const char* kSources[] = {"ANSI ", "Unicode ", "marked "};
  *os << kSources[static_cast<int>(failure.source)] << failure.operation << " #" << failure.occurrence;
  if (failure.times > 1) *os << " " << failure.times << " times";
}

class PlatformFailure : public QuoteClipboardTextTest, public testing::WithParamInterface<Failure> {};

// Whichever call fails, the clipboard keeps its texts or gets the whole
// quoted text, with the locale and markers it had either way; everything the
// run allocated is freed (the clipboard's destructor checks), and the run
// says why it stopped. A clipboard that refuses the new contents once it has
// been emptied gets back the old ones, and nothing is allocated once it is
// empty.
TEST_P(PlatformFailure, NeverLeavesAPartialClipboard) {
  const Failure& failure = GetParam();
  WriteSettings(SettingsFile("> ", 0, 0));
  const Block ansi("a?\r\nb\0", 6);
  const std::u16string unicode(u"a\U0001F600\r\nb\0", 7);
  const Block dwordZero(4, '\0');
  const Block japanese("\x11\x04\0\0", 4);
  clipboard.PutText(ansi);
  if (failure.source == Source::kUnicode) clipboard.PutUnicodeText(unicode);
  if (failure.source == Source::kMarked) {
    for (const char* marker : kPrivacyMarkers) clipboard.PutRegistered(marker, dwordZero);
    clipboard.PutLocale(0x0411);
  }
  clipboard.FailOn(failure.operation, failure.occurrence, failure.times);
  EXPECT_EQ(RunOnce(), failure.outcome);
  const std::vector<std::string>& calls = clipboard.calls();
  EXPECT_EQ(std::count_if(std::ranges::find(calls, "EmptyClipboard"), calls.end(),
                          [](const std::string& call) { return call.starts_with("GlobalAlloc") ||
                                                               call.starts_with("GlobalReAlloc"); }),
            0);
  EXPECT_EQ(clipboard.LocaleBlock(), failure.source == Source::kMarked ? std::optional(japanese) : std::nullopt);

  const std::optional<Block> text = clipboard.TextBlock();
  const std::optional<std::u16string> unicodeText = clipboard.UnicodeTextBlock();
  if (failure.leaves == Leaves::kOldText) {
    EXPECT_TRUE(SameBytes(ansi, text.value_or("(none)")));
    if (failure.source == Source::kUnicode) {
      EXPECT_EQ(unicodeText, unicode);
    }
  } else if (failure.source == Source::kUnicode) {
    EXPECT_EQ(unicodeText, std::u16string(u"> a\U0001F600\r\n> b\0", 11));
    EXPECT_FALSE(text.has_value());
  } else {
    EXPECT_TRUE(SameBytes(Block("> a?\r\n> b\0\0\0\0\0", 14), text.value_or("(none)")));
  }
  for (const char* marker : kPrivacyMarkers) {
    const std::optional<Block> expected =
        failure.source == Source::kMarked ? std::optional(dwordZero) : std::nullopt;
    EXPECT_EQ(clipboard.RegisteredBlock(marker), expected) << marker;
  }
}

INSTANTIATE_TEST_SUITE_P(EachCall, PlatformFailure, testing::Values(
    Failure{Source::kAnsi, "", 0, Leaves::kQuotedText, Outcome::kQuoted},
    Failure{Source::kAnsi, "IsClipboardFormatAvailable(CF_TEXT)", 1, Leaves::kOldText, Outcome::kNoText},
    // Without the settings file the defaults change nothing.
    Failure{Source::kAnsi, "GetModuleFileNameW", 1, Leaves::kOldText, Outcome::kQuoted},
    Failure{Source::kAnsi, "OpenForReading", 1, Leaves::kOldText, Outcome::kQuoted},
    Failure{Source::kAnsi, "RegisterClipboardFormatA(CanIncludeInClipboardHistory)", 1, Leaves::kOldText,
            Outcome::kClipboardUnavailable},
    // Opened without a window, the clipboard would have no owner once
    // emptied, and refuse the quoted text: the run does not open it.
    Failure{Source::kAnsi, "CreateClipboardWindow", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "OpenClipboard", 1, Leaves::kQuotedText, Outcome::kQuoted, 9},
    Failure{Source::kAnsi, "OpenClipboard", 1, Leaves::kOldText, Outcome::kClipboardUnavailable, 10},
    Failure{Source::kAnsi, "GetClipboardData(CF_TEXT)", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "GlobalLock", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "GlobalSize", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    // The run's copy of the text, then the block of the quoted text.
    Failure{Source::kAnsi, "GlobalAlloc", 1, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "GlobalLock", 2, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "GlobalAlloc", 2, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "GlobalLock", 3, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "GlobalReAlloc", 1, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "GlobalLock", 4, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kAnsi, "OpenClipboard", 2, Leaves::kQuotedText, Outcome::kQuoted, 9},
    Failure{Source::kAnsi, "OpenClipboard", 2, Leaves::kOldText, Outcome::kClipboardUnavailable, 10},
    Failure{Source::kAnsi, "EmptyClipboard", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kAnsi, "SetClipboardData(CF_TEXT)", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "", 0, Leaves::kQuotedText, Outcome::kQuoted},
    // The Unicode text is read where it lies, then copied.
    Failure{Source::kUnicode, "GlobalLock", 3, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "GlobalSize", 2, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "GlobalAlloc", 2, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kUnicode, "GlobalAlloc", 3, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kUnicode, "GlobalLock", 5, Leaves::kOldText, Outcome::kOutOfMemory},
    Failure{Source::kUnicode, "OpenClipboard", 2, Leaves::kOldText, Outcome::kClipboardUnavailable, 10},
    Failure{Source::kUnicode, "EmptyClipboard", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kUnicode, "SetClipboardData(CF_UNICODETEXT)", 1, Leaves::kOldText,
            Outcome::kClipboardUnavailable},
    Failure{Source::kMarked, "", 0, Leaves::kQuotedText, Outcome::kQuoted},
    // A marker that the clipboard lists but cannot give still marks the
    // quoted text, with a DWORD 0.
    Failure{Source::kMarked, "GetClipboardData(CanIncludeInClipboardHistory)", 1, Leaves::kQuotedText,
            Outcome::kQuoted},
    Failure{Source::kMarked, "GlobalLock", 5, Leaves::kQuotedText, Outcome::kQuoted},
    Failure{Source::kMarked, "GlobalAlloc", 1, Leaves::kOldText, Outcome::kOutOfMemory},
    // The clipboard refuses a marker or the locale once emptied, and takes it
    // at the next try, with the old text.
    Failure{Source::kMarked, "SetClipboardData(CanUploadToCloudClipboard)", 1, Leaves::kOldText,
            Outcome::kClipboardUnavailable},
    Failure{Source::kMarked, "SetClipboardData(CF_LOCALE)", 1, Leaves::kOldText, Outcome::kClipboardUnavailable},
    Failure{Source::kMarked, "SetClipboardData(CF_TEXT)", 1, Leaves::kOldText, Outcome::kClipboardUnavailable}));

}  // namespace
}  // namespace zanfo
