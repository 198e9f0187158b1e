#include "platform/linux/clipboard_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace zanfo::linux_edge {
namespace {

struct ChoiceCase {
  const char* waylandDisplay;
  const char* display;
  std::set<std::string> installed;
  // The tool's name, or a word of the problem.
  std::string expected;
};

const ChoiceCase kChoiceCases[] = {
    {"wayland-0", nullptr, {"wl-paste", "wl-copy", "xclip"}, "wl-clipboard"},
    {"wayland-0", ":0", {"wl-paste", "wl-copy", "xclip"}, "wl-clipboard"},
    // Without both halves of wl-clipboard, XWayland's clipboard serves.
    {"wayland-0", ":0", {"wl-paste", "xclip"}, "xclip"},
    {"wayland-0", nullptr, {"wl-paste", "xclip"}, "install"},
    {nullptr, ":0", {"wl-paste", "wl-copy", "xclip", "xsel"}, "xclip"},
    {nullptr, ":0", {"xsel"}, "xsel"},
    {"", ":0", {"wl-paste", "wl-copy", "xsel"}, "xsel"},
    {nullptr, ":0", {}, "install"},
    {nullptr, nullptr, {"wl-paste", "wl-copy", "xclip"}, "neither WAYLAND_DISPLAY nor DISPLAY"},
    {"", "", {"xclip"}, "neither WAYLAND_DISPLAY nor DISPLAY"},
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
    const ToolChoice choice = ChooseClipboardTool(test.waylandDisplay, test.display, find);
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
  const posix::ClipboardTool wayland = *ChooseClipboardTool("wayland-0", nullptr, find).tool;
  EXPECT_EQ(wayland.copy, (std::vector<std::string>{"/opt/bin/wl-copy", "--type", "text/plain"}));
  EXPECT_EQ(wayland.PasteCommand("text/plain;charset=utf-8"),
            (std::vector<std::string>{"/opt/bin/wl-paste", "--no-newline", "--type",
                                      "text/plain;charset=utf-8"}));
  const posix::ClipboardTool xclip = *ChooseClipboardTool(nullptr, ":0", find).tool;
  EXPECT_EQ(xclip.textTypes, std::vector<std::string>{"UTF8_STRING"});
  EXPECT_EQ(xclip.PasteCommand("UTF8_STRING").back(), "UTF8_STRING");
}

class FindOnPathTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("zanfo_find_" + std::to_string(::getpid()));
    for (const char* directory : {"plain", "bin", "other"}) {
      std::filesystem::create_directories(root_ / directory);
    }
    MakeFile("plain/tool", 0644);
    MakeFile("bin/tool", 0755);
    MakeFile("other/tool", 0755);
    std::filesystem::create_directories(root_ / "dir" / "tool");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void MakeFile(const std::string& name, mode_t mode) {
    std::ofstream(root_ / name) << "#!/bin/sh\n";
    ::chmod((root_ / name).c_str(), mode);
  }
  [[nodiscard]] std::string In(const std::string& name) const { return (root_ / name).string(); }

  std::filesystem::path root_;
};

TEST_F(FindOnPathTest, TakesTheFirstExecutableFileInPathOrder) {
  EXPECT_EQ(posix::FindOnPath("tool", In("bin") + ":" + In("other")), In("bin/tool"));
  EXPECT_EQ(posix::FindOnPath("tool", In("plain") + ":" + In("dir") + ":" + In("other")),
            In("other/tool"));
  EXPECT_EQ(posix::FindOnPath("tool", In("plain")), std::nullopt);
  EXPECT_EQ(posix::FindOnPath("missing", In("bin")), std::nullopt);
  EXPECT_EQ(posix::FindOnPath("tool", ""), std::nullopt);
}

TEST_F(FindOnPathTest, NeverLooksInTheCurrentDirectory) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root_ / "bin");
  EXPECT_EQ(posix::FindOnPath("tool", ":" + In("plain") + "::"), std::nullopt);
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace zanfo::linux_edge
