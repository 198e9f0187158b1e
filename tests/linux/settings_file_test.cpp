// Where zanfo finds its settings file, and how it reads it: in UTF-8 or in
// Shift-JIS, in the user's configuration directory or beside the program.
#include "platform/linux/settings_file.h"
#include "platform/posix/settings_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/settings/quote_settings.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

namespace zanfo::linux_edge {
namespace {

// The same settings in UTF-8, and in Shift-JIS (引用符, １行桁数, 半角カナ変換フラグ).
const std::string kUtf8 = "; 設定\n引用符=\"▶ \"\n１行桁数=\"72\"\n半角カナ変換フラグ=\"1\"\n";
const std::string kShiftJis =
    "; \x90\xDD\x92\xE8\r\n\x88\xF8\x97\x70\x95\x84=\"\x81\x84 \"\r\n\x82\x50\x8D\x73\x8C\x85\x90\x94=\"72\"\r\n"
    "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F=\"1\"\r\n";

enum class Place { kNone, kConfiguration, kBesideProgram };

struct SettingsCase {
  const char* what;
  // The settings file in the configuration directory, and the one beside
  // the program; none when absent.
  std::optional<std::string> configuration;
  std::optional<std::string> besideProgram;
  bool xdgConfigHomeSet;
  // The file read, and what it gives.
  Place read;
  std::string quoteMark;
  std::int32_t lineWidth;
  std::uint8_t kanaFlag;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.what; }

class SettingsFiles : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFiles, GiveWhatTheirKeyLinesSay) {
  const SettingsCase& c = GetParam();
  const test::TempDir home;
  const test::TempDir config;
  const test::TempDir program;
  // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
  const test::TempDir& base = c.xdgConfigHomeSet ? config : home;
  const std::string relative = c.xdgConfigHomeSet ? "zanfo" : ".config/zanfo";
  const std::string configurationDirectory = (base.path() / relative).string();
  if (c.configuration) {
    std::filesystem::create_directories(configurationDirectory);
    base.Write(relative + "/Zanfo.ini", *c.configuration);
  }
  if (c.besideProgram) program.Write("Zanfo.ini", *c.besideProgram);

  const std::string xdgConfigHome = config.path().string();
  const SettingsFile found = FindSettingsFile(c.xdgConfigHomeSet ? xdgConfigHome.c_str() : nullptr,
                                              home.path().c_str(), program.path().string() + "/");
  switch (c.read) {
    case Place::kNone: EXPECT_EQ(found.path, std::nullopt); break;
    case Place::kConfiguration: EXPECT_EQ(found.path, configurationDirectory + "/Zanfo.ini"); break;
    case Place::kBesideProgram: EXPECT_EQ(found.path, (program.path() / "Zanfo.ini").string()); break;
  }
  EXPECT_EQ(found.lookedAt.front(), configurationDirectory + "/Zanfo.ini");

  QuoteSettings settings;
  if (found.path) ReadQuoteSettings(settings, found.path->c_str(), posix::DetectSettingsEncoding(found.path->c_str()));
  EXPECT_TRUE(test::SameBytes(c.quoteMark, settings.quoteMark.data()));
  EXPECT_EQ(settings.lineWidth, c.lineWidth);
  EXPECT_EQ(settings.kanaFlag, c.kanaFlag);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsFiles, testing::Values(
    SettingsCase{"UTF-8", kUtf8, std::nullopt, true, Place::kConfiguration, "▶ ", 72, 1},
    SettingsCase{"Shift-JIS", kShiftJis, std::nullopt, true, Place::kConfiguration, "\x81\x84 ", 72, 1},
    SettingsCase{"ASCII, which has no Japanese key to match", "; just a remark\n", std::nullopt, true,
                 Place::kConfiguration, "", -1, 0},
    SettingsCase{"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kUtf8.substr(kUtf8.find('\n') + 1), std::nullopt,
                 true, Place::kConfiguration, "▶ ", 72, 1},
    SettingsCase{"the configuration directory's file before the program's", kUtf8, kShiftJis, true,
                 Place::kConfiguration, "▶ ", 72, 1},
    SettingsCase{"the program's file when the configuration directory has none", std::nullopt, kShiftJis, true,
                 Place::kBesideProgram, "\x81\x84 ", 72, 1},
    SettingsCase{"~/.config without XDG_CONFIG_HOME", kUtf8, kShiftJis, false, Place::kConfiguration, "▶ ", 72,
                 1},
    SettingsCase{"no file: the defaults", std::nullopt, std::nullopt, false, Place::kNone, "", -1, 0}));

// A file is UTF-8 only if all of it is: also where a character stands
// across the reader's chunks, or a stray byte comes late.
TEST(DetectSettingsEncoding, LooksAtEveryByte) {
  const test::TempDir directory;
  const std::string path = (directory.path() / "Zanfo.ini").string();
  for (const std::size_t length : {std::size_t{4094}, std::size_t{4095}, std::size_t{4096}, std::size_t{9000}}) {
    std::string text(length, 'a');
    text += "引用符=\"▶\"\n";
    directory.Write("Zanfo.ini", text);
    EXPECT_EQ(posix::DetectSettingsEncoding(path.c_str()), SettingsEncoding::kUtf8) << length;
    directory.Write("Zanfo.ini", text + kShiftJis);
    EXPECT_EQ(posix::DetectSettingsEncoding(path.c_str()), SettingsEncoding::kShiftJis) << length;
  }
}

}  // namespace
}  // namespace zanfo::linux_edge
