/*
 * Checks how a clipboard program is chosen from the display variables, the programs installed and
 * whether the Wayland compositor answers. The choice tests pass the program lookup and the
 * compositor probe as lambdas, so what the machine has installed cannot change their outcome. The
 * two helpers that look at the real system are tested apart: one against Unix sockets bound in a
 * temporary directory, the other against a small tree of files with different modes. No clipboard
 * program is run here.
 */
#include "platform/linux/clipboard_choice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zanfo::linux_edge {
namespace {

// A null display pointer stands for a variable that is not set, which the table keeps apart from
// one set to an empty string.
struct ChoiceCase {
  const char* waylandDisplay;
  const char* display;
  std::set<std::string> installed;
  // Whether the Wayland compositor answers at its socket.
  bool compositorAnswers;
  // The tool's name, or a word of the problem.
  std::string expected;
};

// An empty variable counts as unset: with "" for Wayland and ":0" for X, xsel is chosen although
// both halves of wl-clipboard are installed.
const ChoiceCase kChoiceCases[] = {
    {"wayland-0", nullptr, {"wl-paste", "wl-copy", "xclip"}, true, "wl-clipboard"},
    {"wayland-0", ":0", {"wl-paste", "wl-copy", "xclip"}, true, "wl-clipboard"},
    // Without both halves of wl-clipboard, XWayland's clipboard serves.
    {"wayland-0", ":0", {"wl-paste", "xclip"}, true, "xclip"},
    {"wayland-0", nullptr, {"wl-paste", "xclip"}, true, "install"},
    // A compositor that does not answer leaves X, if X has a tool; else
    // wl-clipboard tells what is wrong.
    {"wayland-0", ":0", {"wl-paste", "wl-copy", "xsel"}, false, "xsel"},
    {"wayland-0", nullptr, {"wl-paste", "wl-copy", "xclip"}, false, "wl-clipboard"},
    {"wayland-0", ":0", {"wl-paste", "wl-copy"}, false, "wl-clipboard"},
    {nullptr, ":0", {"wl-paste", "wl-copy", "xclip", "xsel"}, true, "xclip"},
    {nullptr, ":0", {"xsel"}, true, "xsel"},
    {"", ":0", {"wl-paste", "wl-copy", "xsel"}, true, "xsel"},
    {nullptr, ":0", {}, true, "install"},
    {nullptr, nullptr, {"wl-paste", "wl-copy", "xclip"}, true, "neither WAYLAND_DISPLAY nor DISPLAY"},
    {"", "", {"xclip"}, true, "neither WAYLAND_DISPLAY nor DISPLAY"},
};

TEST(ChooseClipboardTool, FollowsTheSessionAndWhatIsInstalled) {
  for (const ChoiceCase& test : kChoiceCases) {
    SCOPED_TRACE(testing::Message() << (test.waylandDisplay ? test.waylandDisplay : "(unset)")
                                    << " " << (test.display ? test.display : "(unset)") << " -> "
                                    << test.expected);
    const posix::FindProgram find = [&](const std::string& program) -> std::optional<std::string> {
      if (!test.installed.contains(program)) return std::nullopt;
      return "/usr/bin/" + program;
    };
    const ToolChoice choice =
        ChooseClipboardTool(test.waylandDisplay, test.display, find, [&] { return test.compositorAnswers; });
    // Both outcomes share `expected`: a chosen tool must have exactly that name, while a problem
    // needs only to contain it. A tool chosen in a row that expects "install" fails, as its name
    // differs.
    if (choice.tool) {
      EXPECT_EQ(choice.tool->name, test.expected);
      EXPECT_TRUE(choice.problem.empty());
    } else {
      EXPECT_NE(choice.problem.find(test.expected), std::string::npos) << choice.problem;
    }
  }
}

TEST(ChooseClipboardTool, AsksForPlainTextByFullPath) {
  const posix::FindProgram find = [](const std::string& program) -> std::optional<std::string> {
    return "/opt/bin/" + program;
  };
  const auto answers = [] { return true; };
  const posix::ClipboardTool wayland = *ChooseClipboardTool("wayland-0", nullptr, find, answers).tool;
  EXPECT_EQ(wayland.copy, (std::vector<std::string>{"/opt/bin/wl-copy", "--type", "text/plain"}));
  EXPECT_EQ(wayland.PasteCommand("text/plain;charset=utf-8"),
            (std::vector<std::string>{"/opt/bin/wl-paste", "--no-newline", "--type",
                                      "text/plain;charset=utf-8"}));
  const posix::ClipboardTool xclip = *ChooseClipboardTool(nullptr, ":0", find, answers).tool;
  EXPECT_EQ(xclip.textTypes.front().name, "UTF8_STRING");
  // The type asked for must be the last argument; the script that stands in for xclip in the
  // desktop clipboard test reads it from there.
  EXPECT_EQ(xclip.PasteCommand("UTF8_STRING").back(), "UTF8_STRING");
}

// A socket file stays behind when its compositor is gone: only one that
// accepts a connection counts.
TEST(WaylandCompositorAnswers, OnlyWhenTheSocketAcceptsAConnection) {
  const test::TempDir runtime;
  const std::string listening = (runtime.path() / "wayland-1").string();
  const std::string abandoned = (runtime.path() / "wayland-2").string();
  std::vector<int> sockets;
  for (const std::string& path : {listening, abandoned}) {
    // Zeroed first because `copy` writes no terminator: the path ends at the zero bytes left after
    // it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    sockets.push_back(::socket(AF_UNIX, SOCK_STREAM, 0));
    ASSERT_EQ(::bind(sockets.back(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  // Only wayland-1 listens. The kernel queues a connection to it without an `accept` here, while
  // wayland-2 keeps its file after the close but refuses.
  ASSERT_EQ(::listen(sockets.front(), 1), 0);
  ::close(sockets.back());

  const std::string directory = runtime.path().string();
  EXPECT_TRUE(WaylandCompositorAnswers("wayland-1", directory.c_str()));
  // A display given as an absolute path needs no runtime directory; a bare name without one, as in
  // the last check, leads nowhere.
  EXPECT_TRUE(WaylandCompositorAnswers(listening.c_str(), nullptr));
  EXPECT_FALSE(WaylandCompositorAnswers("wayland-2", directory.c_str()));
  EXPECT_FALSE(WaylandCompositorAnswers("wayland-3", directory.c_str()));
  EXPECT_FALSE(WaylandCompositorAnswers("wayland-1", nullptr));
  ::close(sockets.front());
}

class FindOnPathTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's trees.
    root_ = std::filesystem::temp_directory_path() /
            ("zanfo_find_" + std::to_string(::getpid()));
    for (const char* directory : {"plain", "bin", "other"}) {
      std::filesystem::create_directories(root_ / directory);
    }
    MakeFile("plain/tool", 0644);
    MakeFile("bin/tool", 0755);
    MakeFile("other/tool", 0755);
    // A directory named like the tool usually has its execute bits set, so a lookup that tests
    // only for permission would wrongly take it.
    std::filesystem::create_directories(root_ / "dir" / "tool");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void MakeFile(const std::string& name, mode_t mode) {
    // The temporary stream is closed at the end of this statement, so the text is written before
    // the mode changes. The `chmod` then sets the exact mode, whatever the umask left.
    std::ofstream(root_ / name) << "#!/bin/sh\n";
    ::chmod((root_ / name).c_str(), mode);
  }
  [[nodiscard]] std::string In(const std::string& name) const { return (root_ / name).string(); }

  std::filesystem::path root_;
};

TEST_F(FindOnPathTest, TakesTheFirstExecutableFileInPathOrder) {
  EXPECT_EQ(posix::FindOnPath("tool", In("bin") + ":" + In("other")), In("bin/tool"));
  // plain/tool has no execute bit and dir/tool is a directory, so the search has to go on to the
  // third entry.
  EXPECT_EQ(posix::FindOnPath("tool", In("plain") + ":" + In("dir") + ":" + In("other")),
            In("other/tool"));
  EXPECT_EQ(posix::FindOnPath("tool", In("plain")), std::nullopt);
  EXPECT_EQ(posix::FindOnPath("missing", In("bin")), std::nullopt);
  EXPECT_EQ(posix::FindOnPath("tool", ""), std::nullopt);
}

TEST_F(FindOnPathTest, NeverLooksInTheCurrentDirectory) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root_ / "bin");
  // The empty entries at both ends would mean the current directory to a shell. That directory is
  // bin, which holds an executable tool, so a lookup that honoured them would find it.
  EXPECT_EQ(posix::FindOnPath("tool", ":" + In("plain") + "::"), std::nullopt);
  // The current directory belongs to the whole process, so it is put back before `TearDown`
  // removes the tree it points into.
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace zanfo::linux_edge
