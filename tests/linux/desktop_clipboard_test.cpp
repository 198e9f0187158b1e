// How the desktop clipboard reads xclip's answers: a script in xclip's place
// answers each type as a case says, and logs what it was asked for.
#include "platform/posix/desktop_clipboard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/clipboard_choice.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

namespace zanfo::posix {
namespace {

// Far above the length of the texts in these cases, so the limit itself does not come into play.
constexpr std::size_t kLimit = 1 << 20;

// Answers of the fake xclip, by type: "out:" and the bytes it prints, or
// "err:" and its message on failing.
using Answers = std::map<std::string, std::string>;

// Each answer becomes a file beside a shell script that plays xclip. To paste, the script takes
// its last argument as the type, logs it, then prints the type's .out file and exits with 0, or
// sends its .err file to standard error and exits with 1. A type with neither file fails without a
// word. With "-in" among its arguments it copies instead: standard input goes to `copied`, and
// nothing is logged.
class FakeXclip {
 public:
  explicit FakeXclip(const Answers& answers) {
    for (const auto& [type, answer] : answers) {
      std::string name = type;
      for (char& c : name) {
        // Must replace the same characters as the script's `tr`, or the script will not find the
        // file: text/plain;charset=utf-8 becomes text_plain_charset_utf-8 on both sides. A slash
        // left in would also name a subdirectory.
        if (c == '/' || c == ';' || c == '=') c = '_';
      }
      // Both prefixes are four bytes long, so one cut serves for either: "out:a\nb" leaves a\nb in
      // UTF8_STRING.out. An answer that does not start with "out:" is stored as an error.
      directory_.Write(name + (answer.starts_with("out:") ? ".out" : ".err"), answer.substr(4));
    }
    const std::string dir = directory_.path().string();
    const std::string program = directory_
                                    .Write("xclip", "#!/bin/sh\n"
                                                    "dir=" + dir + "\n"
                                                    "for target; do :; done\n"
                                                    "case \" $* \" in *\" -in \"*)\n"
                                                    "  cat > \"$dir/copied\"\n"
                                                    "  [ -f \"$dir/copy.err\" ] && { cat \"$dir/copy.err\" >&2; exit 1; }\n"
                                                    "  exit 0;;\n"
                                                    "esac\n"
                                                    "echo \"$target\" >> \"$dir/log\"\n"
                                                    "name=$(printf %s \"$target\" | tr '/;=' '___')\n"
                                                    "[ -f \"$dir/$name.out\" ] && { cat \"$dir/$name.out\"; exit 0; }\n"
                                                    "[ -f \"$dir/$name.err\" ] && cat \"$dir/$name.err\" >&2\n"
                                                    "exit 1\n")
                                    .string();
    ::chmod(program.c_str(), 0755);
    // The real chooser builds the tool, so the tests run its actual command lines. The lookup
    // gives the script for whatever name is asked, but without a Wayland display and with ":0" the
    // choice is xclip.
    tool_ = *linux_edge::ChooseClipboardTool(
                 nullptr, ":0", [&program](const std::string&) { return program; }, [] { return false; })
                 .tool;
  }

  [[nodiscard]] const ClipboardTool& tool() const { return tool_; }
  // Makes later copies fail: the script looks for copy.err on each run, after it has read its
  // input.
  void FailCopy(const std::string& message) const { directory_.Write("copy.err", message); }

  // The types asked for, in order.
  [[nodiscard]] std::vector<std::string> Asked() const {
    // When nothing was pasted there is no log file; the stream then fails to open, the loop does
    // not run and the list stays empty.
    std::ifstream log(directory_.path() / "log");
    std::vector<std::string> asked;
    for (std::string line; std::getline(log, line);) asked.push_back(line);
    return asked;
  }

 private:
  test::TempDir directory_;
  ClipboardTool tool_;
};

// One clipboard state, with what a read must give and the runs of the tool it may take to get
// there.
struct ReadCase {
  const char* what;
  Answers answers;
  // Nothing when the text is read.
  std::optional<Outcome> outcome;
  // The text read, or the problem told.
  std::string expected;
  // Compared as a whole and in order, so one run of the tool too many fails the case even when the
  // text is right.
  std::vector<std::string> asked;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

// The one failure that sends the reader on to TARGETS to see what is offered. In the cases below,
// another message for UTF8_STRING, or none, ends the read at once as an unavailable clipboard. The
// type it names is a fixed X, whichever type was asked for.
const std::string kNotAvailable = "err:Error: target X not available\n";

class DesktopClipboardRead : public testing::TestWithParam<ReadCase> {};

TEST_P(DesktopClipboardRead, TellsNoTextFromAFailingTool) {
  const ReadCase& c = GetParam();
  const FakeXclip xclip(c.answers);
  DesktopClipboard clipboard(xclip.tool());
  ChannelText text;
  std::string problem;
  EXPECT_EQ(clipboard.Read(kLimit, text, problem), c.outcome);
  // For kNoText the expected string is empty, so this also checks that an empty clipboard is not
  // reported with a problem.
  EXPECT_TRUE(test::SameBytes(c.expected, c.outcome ? problem : std::string(text.view())));
  EXPECT_EQ(xclip.Asked(), c.asked);
}

// TEXT does not say its encoding, so the bytes decide: in E9 74 E9 the first byte would start a
// longer UTF-8 character, but 74 cannot continue it, so the text is read as Latin-1. Bytes that
// are not UTF-8 also cast doubt on an answer for UTF8_STRING, and TARGETS is asked. If the list
// lacks UTF8_STRING, as with the picture, there is no text; if it has it, the bytes already read
// are passed on unchanged, without a third run.
INSTANTIATE_TEST_SUITE_P(Answers, DesktopClipboardRead, testing::Values(
    // The common case takes one run of the tool.
    ReadCase{"UTF8_STRING at once", {{"UTF8_STRING", "out:a\nb"}}, std::nullopt, "a\nb", {"UTF8_STRING"}},
    ReadCase{"an empty clipboard", {{"UTF8_STRING", kNotAvailable}, {"TARGETS", kNotAvailable}}, Outcome::kNoText,
             "", {"UTF8_STRING", "TARGETS"}},
    ReadCase{"a display that is not there", {{"UTF8_STRING", "err:Error: Can't open display: :99\nmore\n"}},
             Outcome::kClipboardUnavailable, "xclip could not read the clipboard: Error: Can't open display: :99",
             {"UTF8_STRING"}},
    ReadCase{"a failure without a word", {}, Outcome::kClipboardUnavailable,
             "xclip could not read the clipboard (exit code 1)", {"UTF8_STRING"}},
    ReadCase{"types that cannot be listed", {{"UTF8_STRING", kNotAvailable}, {"TARGETS", "err:Error: bad atom"}},
             Outcome::kClipboardUnavailable, "xclip could not read the clipboard: Error: bad atom",
             {"UTF8_STRING", "TARGETS"}},
    ReadCase{"STRING alone is Latin-1 text",
             {{"UTF8_STRING", kNotAvailable}, {"TARGETS", "out:TARGETS\nSTRING\n"}, {"STRING", "out:caf\xE9"}},
             std::nullopt, "café", {"UTF8_STRING", "TARGETS", "STRING"}},
    ReadCase{"text/plain;charset=utf-8 before STRING",
             {{"UTF8_STRING", kNotAvailable},
              {"TARGETS", "out:TARGETS\nSTRING\ntext/plain;charset=utf-8\n"},
              {"text/plain;charset=utf-8", "out:日本"},
              {"STRING", "out:?"}},
             std::nullopt, "日本", {"UTF8_STRING", "TARGETS", "text/plain;charset=utf-8"}},
    ReadCase{"TEXT in UTF-8", {{"UTF8_STRING", kNotAvailable}, {"TARGETS", "out:TEXT\n"}, {"TEXT", "out:日本"}},
             std::nullopt, "日本", {"UTF8_STRING", "TARGETS", "TEXT"}},
    ReadCase{"TEXT in Latin-1", {{"UTF8_STRING", kNotAvailable}, {"TARGETS", "out:TEXT\n"}, {"TEXT", "out:\xE9t\xE9"}},
             std::nullopt, "été", {"UTF8_STRING", "TARGETS", "TEXT"}},
    // xclip as the owner answers a request for any type with its data.
    ReadCase{"a picture given for UTF8_STRING by an owner that offers none",
             {{"UTF8_STRING", "out:\x89PNG\r\n"}, {"TARGETS", "out:TARGETS\nimage/png\n"}}, Outcome::kNoText, "",
             {"UTF8_STRING", "TARGETS"}},
    ReadCase{"offered UTF8_STRING that is not UTF-8 goes on to the run",
             {{"UTF8_STRING", "out:ok \xFF"}, {"TARGETS", "out:TARGETS\nUTF8_STRING\n"}}, std::nullopt, "ok \xFF",
             {"UTF8_STRING", "TARGETS"}}));

// A line of xsel's trace for a reply of `type`, `length` bytes long.
std::string Reply(const std::string& type, std::size_t length) {
  // Only the type and the length vary between replies; the cases do not depend on the ids.
  return "xsel: Got window property: requestor 0x400001, property 0xf7, target 0xee " + type + ", length " +
         std::to_string(length) + " bytes\n";
}

// What is traced before a reply comes. Alone, with no output and exit code 0, it means that there
// is no text.
const std::string kTraceStart = "xsel: Window id: 0x400001 (unmapped)\nxsel: Timestamp: 544553\n";

struct XselCase {
  const char* what;
  // What the fake xsel prints, traces, and exits with.
  std::string output;
  // Goes to standard error, where a real failure message arrives too, so the reader has to tell
  // the two apart.
  std::string trace;
  int exitCode;
  std::optional<Outcome> outcome;
  // The text read, or the problem told.
  std::string expected;
};

void PrintTo(const XselCase& c, std::ostream* os) { *os << c.what; }

class XselRead : public testing::TestWithParam<XselCase> {};

TEST_P(XselRead, TakesTheTextAsTheTraceTellsIt) {
  const XselCase& c = GetParam();
  const test::TempDir directory;
  // Output and trace are kept in files that the script prints, so bytes such as 1B or E9 need no
  // quoting for the shell.
  directory.Write("out", c.output);
  directory.Write("err", c.trace);
  const std::string dir = directory.path().string();
  const std::string program = directory
                                  .Write("xsel", "#!/bin/sh\ncat '" + dir + "/out'; cat '" + dir + "/err' >&2; exit " +
                                                     std::to_string(c.exitCode) + "\n")
                                  .string();
  ::chmod(program.c_str(), 0755);
  DesktopClipboard clipboard(*linux_edge::ChooseClipboardTool(
                                  nullptr, ":0",
                                  [&program](const std::string& name) -> std::optional<std::string> {
                                    // Finding xsel alone makes the chooser pass over xclip, which
                                    // it would otherwise prefer.
                                    if (name == "xsel") return program;
                                    return std::nullopt;
                                  },
                                  [] { return false; })
                                  .tool);
  ChannelText text;
  std::string problem;
  EXPECT_EQ(clipboard.Read(kLimit, text, problem), c.outcome);
  EXPECT_TRUE(test::SameBytes(c.expected, c.outcome ? problem : std::string(text.view())));
}

// Begins the problem told when xsel exits with 0 but its output cannot be taken as the whole text.
const std::string kNotWhole = "xsel cannot pass the clipboard text on whole: ";

// The traced lengths are held against the bytes printed: "a" is one byte where the reply told
// five, so the rest was lost after a NUL. In the text in parts, 4 + 2 + 0 makes the six bytes of
// "abcdef"; the 8 of the INCR reply is not counted, nor are the 70 of image/png. The COMPOUND_TEXT
// case beyond ASCII has its full four bytes, so it is refused for its type and not its length. In
// the last case the message quoted is the line after the trace, not the first line of standard
// error.
INSTANTIATE_TEST_SUITE_P(Traces, XselRead, testing::Values(
    XselCase{"UTF8_STRING", "a\nb", kTraceStart + Reply("UTF8_STRING", 3), 0, std::nullopt, "a\nb"},
    XselCase{"STRING is Latin-1", "caf\xE9", kTraceStart + Reply("STRING", 4), 0, std::nullopt, "café"},
    XselCase{"a text that went on after a NUL", "a", kTraceStart + Reply("UTF8_STRING", 5), 0,
             Outcome::kClipboardUnavailable, kNotWhole + "it holds a NUL byte (xclip can)"},
    XselCase{"a NUL first", "", kTraceStart + Reply("UTF8_STRING", 3), 0, Outcome::kClipboardUnavailable,
             kNotWhole + "it holds a NUL byte (xclip can)"},
    // A text in parts counts all of them.
    XselCase{"a text in parts", "abcdef",
             kTraceStart + Reply("INCR", 8) + Reply("UTF8_STRING", 4) + Reply("UTF8_STRING", 2) +
                 Reply("UTF8_STRING", 0),
             0, std::nullopt, "abcdef"},
    // An owner that answers UTF8_STRING in a type that is no text: xsel
    // asks for STRING next.
    XselCase{"another type, then STRING", "\xE9t\xE9", kTraceStart + Reply("image/png", 70) + Reply("STRING", 3),
             0, std::nullopt, "été"},
    XselCase{"COMPOUND_TEXT in ASCII", "ok", kTraceStart + Reply("COMPOUND_TEXT", 2), 0, std::nullopt, "ok"},
    XselCase{"COMPOUND_TEXT beyond ASCII", "\x1B-A\xE9", kTraceStart + Reply("COMPOUND_TEXT", 4), 0,
             Outcome::kClipboardUnavailable, kNotWhole + "it is offered only as COMPOUND_TEXT (xclip can)"},
    // An xsel that traces nothing is taken at its word.
    XselCase{"no trace", "x", "", 0, std::nullopt, "x"},
    XselCase{"no text", "", kTraceStart, 0, Outcome::kNoText, ""},
    XselCase{"a failure told after the trace", "",
             kTraceStart + "xsel: Got window property: requestor 0x400001, property 0xf7, target 0xf3 INCR, length 0 "
                           "bytes\nxsel: malloc error: Cannot allocate memory\n",
             1, Outcome::kClipboardUnavailable, "xsel could not read the clipboard: xsel: malloc error: Cannot "
                                                "allocate memory"}));

TEST(DesktopClipboardWrite, CopiesOnceAndQuotesTheToolOnFailing) {
  const FakeXclip xclip({});
  DesktopClipboard clipboard(xclip.tool());
  std::string problem;
  // xclip owns the clipboard when it returns: nothing is read back.
  EXPECT_TRUE(clipboard.Write("> text", problem)) << problem;
  // The script logs pastes only, so an empty log shows that the write did not read the clipboard
  // back.
  EXPECT_EQ(xclip.Asked(), std::vector<std::string>{});
  xclip.FailCopy("Error: cannot take the selection\n");
  EXPECT_FALSE(clipboard.Write("> text", problem));
  // The line end of the tool's message is dropped before it is quoted.
  EXPECT_EQ(problem, "xclip could not write the clipboard: Error: cannot take the selection");
}

}  // namespace
}  // namespace zanfo::posix
