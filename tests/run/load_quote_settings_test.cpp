#include "platform/win32/load_quote_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/memory_clipboard.h"
#include "support/settings_file.h"
#include "support/temp_dir.h"

namespace zanfo {
namespace {

const std::string kWidthSeven = test::kWidthKey + "=\"7\"";

class LoadQuoteSettingsTest : public testing::Test {
 protected:
  // The width that the settings give for an executable at `path`.
  std::int32_t WidthFor(const std::filesystem::path& path) {
    executable.SetExecutablePath(path.string());
    QuoteSettings settings;
    settings.lineWidth = 99;
    static_cast<void>(LoadQuoteSettings(settings, executable));
    return settings.lineWidth;
  }

  test::TempDir directory;
  test::MemoryClipboard executable{[](const std::string& misuse) { ADD_FAILURE() << misuse; }};
};

TEST_F(LoadQuoteSettingsTest, WithoutAFileTheDefaultsStand) {
  EXPECT_EQ(WidthFor("/nonexistent-zanfo-dir/Zanfo.exe"), -1);
}

class PathFailure : public LoadQuoteSettingsTest, public testing::WithParamInterface<const char*> {};

// Where the platform cannot say where the executable is, or cannot open the
// file there, the defaults stand.
TEST_P(PathFailure, LeavesTheDefaults) {
  directory.Write("Zanfo.ini", kWidthSeven);
  executable.FailOn(GetParam());
  EXPECT_EQ(WidthFor(directory.path() / "Zanfo.exe"), -1);
}

INSTANTIATE_TEST_SUITE_P(EachCall, PathFailure, testing::Values("GetModuleFileNameW", "OpenForReading"));

TEST_F(LoadQuoteSettingsTest, ReadsZanfoIniBesideTheExecutableWhateverItsName) {
  directory.Write("Zanfo.ini", kWidthSeven);
  EXPECT_EQ(WidthFor(directory.path() / "quote-it.exe"), 7);
}

TEST_F(LoadQuoteSettingsTest, IgnoresZanfoIniInTheCurrentDirectory) {
  const test::TempDir current;
  current.Write("Zanfo.ini", kWidthSeven);
  const std::filesystem::path previous = std::filesystem::current_path();
  ASSERT_EQ(chdir(current.path().c_str()), 0);
  const std::int32_t width = WidthFor(directory.path() / "Zanfo.exe");
  ASSERT_EQ(chdir(previous.c_str()), 0);
  EXPECT_EQ(width, -1);
}

// The path goes from GetModuleFileNameW to the file's opening as UTF-16,
// so no character of a folder's name is lost, whatever the code page.
TEST_F(LoadQuoteSettingsTest, FindsFoldersOfAnyName) {
  for (const std::string name : {"café", "d😀", "日本"}) {
    std::filesystem::create_directory(directory.path() / name);
    directory.Write(name + "/Zanfo.ini", kWidthSeven);
    EXPECT_EQ(WidthFor(directory.path() / name / "Zanfo.exe"), 7) << name;
  }
}

// A folder inside the test's directory whose path is `length` UTF-16 units
// long: an emoji counts 2 of them, é 1, though UTF-8 takes 4 and 2 bytes.
std::filesystem::path FolderOfLength(const std::filesystem::path& base, std::size_t length) {
  constexpr std::size_t kNameLength = 100;
  std::string path = base.string();
  std::size_t remaining = length - path.size();
  for (; remaining > kNameLength + 1; remaining -= kNameLength + 1) {
    path += "/";
    for (std::size_t unit = 0; unit < kNameLength; ++unit) path += "é";
  }
  path += "/😀";
  for (std::size_t unit = 3; unit < remaining; ++unit) path += "é";
  std::filesystem::create_directories(path);
  return path;
}

// The folder's path may be 250 UTF-16 units long, whatever the executable's
// name; one unit more and the defaults stand.
TEST_F(LoadQuoteSettingsTest, TheFolderPathIsLimitedInUtf16Units) {
  const std::string longName(200, 'z');
  for (const std::size_t length : {kMaxSettingsFolderLength, kMaxSettingsFolderLength + 1}) {
    const std::filesystem::path folder = FolderOfLength(directory.path(), length);
    directory.Write(std::filesystem::relative(folder / "Zanfo.ini", directory.path()).string(), kWidthSeven);
    const std::int32_t expected = length == kMaxSettingsFolderLength ? 7 : -1;
    EXPECT_EQ(WidthFor(folder / longName), expected) << "folder of " << length << " units";
  }
}

}  // namespace
}  // namespace zanfo
