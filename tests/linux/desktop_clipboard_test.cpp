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

constexpr std::size_t kLimit = 1 << 20;

// Answers of the fake xclip, by type: "out:" and the bytes it prints, or
// "err:" and its message on failing.
using Answers = std::map<std::string, std::string>;

class FakeXclip {
 public:
  explicit FakeXclip(const Answers& answers) {
    for (const auto& [type, answer] : answers) {
      std::string name = type;
      for (char& c : name) {
        if (c == '/' || c == ';' || c == '=') c = '_';
      }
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
    tool_ = *linux_edge::ChooseClipboardTool(
                 nullptr, ":0", [&program](const std::string&) { return program; }, [] { return false; })
                 .tool;
  }

  [[nodiscard]] const ClipboardTool& tool() const { return tool_; }
  void FailCopy(const std::string& message) const { directory_.Write("copy.err", message); }

  // The types asked for, in order.
  [[nodiscard]] std::vector<std::string> Asked() const {
    std::ifstream log(directory_.path() / "log");
    std::vector<std::string> asked;
    for (std::string line; std::getline(log, line);) asked.push_back(line);
    return asked;
  }

 private:
  test::TempDir directory_;
  ClipboardTool tool_;
};

struct ReadCase {
  const char* what;
  Answers answers;
  // Nothing when the text is read.
  std::optional<Outcome> outcome;
  // The text read, or the problem told.
  std::string expected;
  std::vector<std::string> asked;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

const std::string kNotAvailable = "err:Error: target X not available\n";

class DesktopClipboardRead : public testing::TestWithParam<ReadCase> {};

TEST_P(DesktopClipboardRead, TellsNoTextFromAFailingTool) {
  const ReadCase& c = GetParam();
  const FakeXclip xclip(c.answers);
  DesktopClipboard clipboard(xclip.tool());
  ChannelText text;
  std::string problem;
  EXPECT_EQ(clipboard.Read(kLimit, text, problem), c.outcome);
  EXPECT_TRUE(test::SameBytes(c.expected, c.outcome ? problem : std::string(text.view())));
  EXPECT_EQ(xclip.Asked(), c.asked);
}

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

TEST(DesktopClipboardWrite, CopiesOnceAndQuotesTheToolOnFailing) {
  const FakeXclip xclip({});
  DesktopClipboard clipboard(xclip.tool());
  std::string problem;
  // xclip owns the clipboard when it returns: nothing is read back.
  EXPECT_TRUE(clipboard.Write("> text", problem)) << problem;
  EXPECT_EQ(xclip.Asked(), std::vector<std::string>{});
  xclip.FailCopy("Error: cannot take the selection\n");
  EXPECT_FALSE(clipboard.Write("> text", problem));
  EXPECT_EQ(problem, "xclip could not write the clipboard: Error: cannot take the selection");
}

}  // namespace
}  // namespace zanfo::posix
