// Where zanfo finds its settings file, and how it reads it: in UTF-8 or in
// Shift-JIS, in the user's configuration directory or beside the program.
#include "platform/linux/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/iconv_code_page.h"
#include "platform/posix/run_settings.h"
#include "core/settings/quote_settings.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

namespace zanfo::linux_edge {
namespace {

// The same settings in UTF-8, and in Shift-JIS (引用符, １行桁数, 半角カナ変換フラグ).
const std::string kUtf8 = "; 設定\n引用符=\"▶ \"\n１行桁数=\"72\"\n半角カナ変換フラグ=\"1\"\n";
// The quote mark here, 81 84 and a space, differs from the one in kUtf8 while width and flag are
// the same, so where both files exist the quote mark tells which one was read. The lines end in CR
// LF here and in LF there.
const std::string kShiftJis =
    "; \x90\xDD\x92\xE8\r\n\x88\xF8\x97\x70\x95\x84=\"\x81\x84 \"\r\n\x82\x50\x8D\x73\x8C\x85\x90\x94=\"72\"\r\n"
    "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F=\"1\"\r\n";

// `text` as Notepad saves it as "Unicode": UTF-16LE with its byte-order mark.
std::string Utf16Le(std::u16string_view text) {
  std::string file = "\xFF\xFE";
  for (const char16_t unit : text) {
    // The low byte goes first: 設, U+8A2D, becomes 2D 8A. Each unit is written by itself,
    // unchecked, so a lone surrogate reaches the file as it stands.
    file += static_cast<char>(unit & 0xFF);
    file += static_cast<char>(unit >> 8);
  }
  return file;
}

enum class Place { kNone, kConfiguration, kBesideProgram };

// One row of the table: the files to lay down, whether XDG_CONFIG_HOME is set, and what loading
// them must give.
struct SettingsCase {
  const char* what;
  // The settings file in the configuration directory, and the one beside
  // the program; none when absent.
  std::optional<std::string> configuration;
  std::optional<std::string> besideProgram;
  bool xdgConfigHomeSet;
  // The file read, and what it gives.
  Place read;
  // Empty when no line sets a quote mark; the test then leaves quoteMarkEncoding unchecked.
  std::string quoteMark;
  // The rows without any key line expect -1 here and 0 for the flag, the values that stand when
  // nothing sets them.
  std::int32_t lineWidth;
  std::uint8_t kanaFlag;
  // The encoding the quote mark is held in, not that of the file: the UTF-16 row keeps this
  // default, as its mark is expected in UTF-8 bytes.
  SettingsEncoding quoteMarkEncoding = SettingsEncoding::kUtf8;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingsCase. A failing row is then shown by its name.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.what; }

// The places zanfo looks at, in temporary directories.
struct Places {
  test::TempDir home;
  test::TempDir config;
  test::TempDir program;

  // Builds the search list from these directories alone, so a settings file of the user who runs
  // the tests plays no part. An unset XDG_CONFIG_HOME is passed as a null pointer, as getenv would
  // give it.
  [[nodiscard]] std::vector<std::string> Candidates(bool xdgConfigHomeSet) const {
    // Kept in a variable because the call below is handed a pointer into it.
    const std::string xdgConfigHome = config.path().string();
    return SettingsCandidates(xdgConfigHomeSet ? xdgConfigHome.c_str() : nullptr, home.path().c_str(),
                              program.path().string() + "/");
  }
  // Takes the same flag as Candidates, and a test must pass both the same value, or it writes the
  // file where the search does not look. The directory is only named here; the tests create it.
  [[nodiscard]] std::filesystem::path ConfigurationDirectory(bool xdgConfigHomeSet) const {
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    return xdgConfigHomeSet ? config.path() / "zanfo" : home.path() / ".config/zanfo";
  }
  [[nodiscard]] std::string BesideProgram() const { return (program.path() / "Zanfo.ini").string(); }
};

class SettingsFiles : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFiles, GiveWhatTheirKeyLinesSay) {
  // Every row makes its own Places, so no file of one row can be found by another.
  const SettingsCase& c = GetParam();
  const Places places;
  const std::filesystem::path configurationDirectory = places.ConfigurationDirectory(c.xdgConfigHomeSet);
  if (c.configuration) {
    // Done only for rows that have this file, so in the others the search meets a directory that
    // does not exist. Missing parents, such as .config, are made too.
    std::filesystem::create_directories(configurationDirectory);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before LoadRunSettings opens it.
    std::ofstream(configurationDirectory / "Zanfo.ini", std::ios::binary) << *c.configuration;
  }
  if (c.besideProgram) places.program.Write("Zanfo.ini", *c.besideProgram);

  const posix::RunSettings found = posix::LoadRunSettings(places.Candidates(c.xdgConfigHomeSet));
  switch (c.read) {
    case Place::kNone: EXPECT_EQ(found.path, std::nullopt); break;
    case Place::kConfiguration: EXPECT_EQ(found.path, (configurationDirectory / "Zanfo.ini").string()); break;
    case Place::kBesideProgram: EXPECT_EQ(found.path, places.BesideProgram()); break;
  }
  // The configuration directory comes first in the search and is recorded even when it holds no
  // file, so this is checked for every row.
  EXPECT_EQ(found.lookedAt.front(), (configurationDirectory / "Zanfo.ini").string());
  // The streamed message is evaluated only when the check fails, which means there is a note, so
  // front() is not called on an empty list.
  EXPECT_TRUE(found.notes.empty()) << found.notes.front();
  EXPECT_TRUE(test::SameBytes(c.quoteMark, found.settings.quoteMark.data()));
  EXPECT_EQ(found.settings.lineWidth, c.lineWidth);
  EXPECT_EQ(found.settings.kanaFlag, c.kanaFlag);
  if (!c.quoteMark.empty()) {
    EXPECT_EQ(found.quoteMarkEncoding, c.quoteMarkEncoding);
  }
}

// In the byte-order mark row, substr drops the remark line so that the mark stands directly before
// a key. In the row with two quote marks the later line wins, mark and encoding together, while
// the width of 72 from the earlier lines stays.
INSTANTIATE_TEST_SUITE_P(Table, SettingsFiles, testing::Values(
    SettingsCase{"UTF-8", kUtf8, std::nullopt, true, Place::kConfiguration, "▶ ", 72, 1},
    SettingsCase{"Shift-JIS", kShiftJis, std::nullopt, true, Place::kConfiguration, "\x81\x84 ", 72, 1,
                 SettingsEncoding::kShiftJis},
    SettingsCase{"ASCII, which has no Japanese key to match", "; just a remark\n", std::nullopt, true,
                 Place::kConfiguration, "", -1, 0},
    SettingsCase{"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kUtf8.substr(kUtf8.find('\n') + 1), std::nullopt,
                 true, Place::kConfiguration, "▶ ", 72, 1},
    // Each key line counts by its own key: a byte of another encoding in a
    // remark, or lines of both, change nothing.
    SettingsCase{"UTF-8 with a Latin-1 byte in a remark", "; caf\xE9\n" + kUtf8, std::nullopt, true,
                 Place::kConfiguration, "▶ ", 72, 1},
    SettingsCase{"Shift-JIS with a UTF-8 remark", "; 設定\n" + kShiftJis, std::nullopt, true, Place::kConfiguration,
                 "\x81\x84 ", 72, 1, SettingsEncoding::kShiftJis},
    SettingsCase{"the quote mark of the last line, in its own encoding", kUtf8 + "\x88\xF8\x97\x70\x95\x84=\"\x81\x84 \"\n",
                 std::nullopt, true, Place::kConfiguration, "\x81\x84 ", 72, 1, SettingsEncoding::kShiftJis},
    SettingsCase{"the configuration directory's file before the program's", kUtf8, kShiftJis, true,
                 Place::kConfiguration, "▶ ", 72, 1},
    SettingsCase{"the program's file when the configuration directory has none", std::nullopt, kShiftJis, true,
                 Place::kBesideProgram, "\x81\x84 ", 72, 1, SettingsEncoding::kShiftJis},
    SettingsCase{"~/.config without XDG_CONFIG_HOME", kUtf8, kShiftJis, false, Place::kConfiguration, "▶ ", 72,
                 1},
    SettingsCase{"no file: the defaults", std::nullopt, std::nullopt, false, Place::kNone, "", -1, 0},
    SettingsCase{"UTF-16 with its byte-order mark", Utf16Le(u"; 設定\r\n引用符=\"▶ \"\r\n１行桁数=\"72\"\r\n"
                                                            u"半角カナ変換フラグ=\"1\"\r\n"),
                 std::nullopt, true, Place::kConfiguration, "▶ ", 72, 1},
    SettingsCase{"CR line ends and full-width digits", "引用符=\"▶ \"\r１行桁数=\"７２\"\r半角カナ変換フラグ=\"１\"\r",
                 std::nullopt, true, Place::kConfiguration, "▶ ", 72, 1}));

// A Shift-JIS quote mark with bytes that are no character of code page 932
// would read as U+FFFD: it is left out, and its line named.
TEST(LeaveOutInvalidShiftJisQuoteMark, NamesTheLineOfAQuoteMarkThatIsNotShiftJis) {
  posix::IconvCodePage codePage(932, "CP932");
  // The verdicts below come from this converter, so without it the rest of the test would say
  // nothing.
  ASSERT_TRUE(codePage.ok());
  // 82 is a lead byte with nothing after it, then one followed by a space, which is no trail byte.
  // 85 40 has the form of a pair but no character assigned. 81 84 is a full-width sign, and B6 C5
  // are two half-width katakana of one byte each.
  const std::pair<std::string, bool> cases[] = {
      {"\x82", false}, {"> \x82 ", false}, {"\x85\x40", false}, {"\x81\x84 ", true}, {"\xB6\xC5 ", true}};
  for (const auto& [quoteMark, valid] : cases) {
    SCOPED_TRACE(testing::PrintToString(quoteMark));
    const Places places;
    places.program.Write("Zanfo.ini", "; remark\r\n\x88\xF8\x97\x70\x95\x84=\"" + quoteMark + "\"\r\n");
    // Not const, since the next call empties the quote mark and adds the note in place.
    posix::RunSettings found = posix::LoadRunSettings(places.Candidates(true));
    posix::LeaveOutInvalidShiftJisQuoteMark(found, codePage);
    EXPECT_TRUE(test::SameBytes(valid ? quoteMark : "", found.settings.quoteMark.data()));
    EXPECT_EQ(found.notes, valid ? std::vector<std::string>{}
                                 : std::vector<std::string>{places.BesideProgram() +
                                                            ", line 2: the quote mark is not valid Shift-JIS, and is "
                                                            "left out"});
  }
  // A UTF-8 quote mark is UTF-8 text, whatever code page 932 holds.
  const Places places;
  places.program.Write("Zanfo.ini", kUtf8);
  posix::RunSettings found = posix::LoadRunSettings(places.Candidates(true));
  posix::LeaveOutInvalidShiftJisQuoteMark(found, codePage);
  EXPECT_EQ(std::string(found.settings.quoteMark.data()), "▶ ");
}

// A line that looks meant to set something but sets nothing is named, with
// its file and line, and the rest of the file still applies.
struct NoteCase {
  const char* what;
  // Must end with a line end, because the test appends a further key line, which would otherwise
  // run into the last one.
  std::string contents;
  // What each note says after the file's name.
  std::vector<std::string> notes;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.what; }

class SettingsNotes : public testing::TestWithParam<NoteCase> {};

TEST_P(SettingsNotes, NameTheLineAndGoOn) {
  const Places places;
  // The appended line sets the width to 5, which shows that reading went on past the lines that
  // were left out.
  places.program.Write("Zanfo.ini", GetParam().contents + "１行桁数=\"5\"\n");
  const posix::RunSettings found = posix::LoadRunSettings(places.Candidates(true));
  EXPECT_EQ(found.settings.lineWidth, 5);
  std::vector<std::string> expected;
  for (const std::string& note : GetParam().notes) expected.push_back(places.BesideProgram() + ", line " + note);
  // Compared as whole lists, so order and number count too: neither the appended line nor the
  // absent configuration file may add a note.
  EXPECT_EQ(found.notes, expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsNotes, testing::Values(
    NoteCase{"１行桁数 with a half-width 1", "; remark\n1行桁数=\"72\"\n",
             {"2: the key begins with a half-width 1, where １行桁数 begins with a full-width １, and the line is left "
              "out"}},
    NoteCase{"an unterminated value, in Shift-JIS and in UTF-8", "\x88\xF8\x97\x70\x95\x84=\"> \r\n引用符=\"> \n",
             {"1: the value has no closing double quote, and the line is left out",
              "2: the value has no closing double quote, and the line is left out"}},
    NoteCase{"a number without double quotes", "１行桁数=72\n",
             {"1: the key has no value in double quotes after \"=\", and the line is left out"}},
    NoteCase{"a stray byte-order mark before a key", "; remark\n\xEF\xBB\xBF引用符=\"> \"\n",
             {"2: a byte-order mark (U+FEFF) stands before the UTF-8 key, which hides it, and the line is left out"}},
    NoteCase{"a quote mark too long for its line", "引用符=\"" + std::string(500, 'q') + "\"\n",
             {"1: the quote mark is longer than 499 bytes, the most a line holds, and is left out"}},
    NoteCase{"a UTF-8 key before a quote mark that is not UTF-8", "引用符=\"caf\xE9\"\n",
             {"1: the quote mark is not valid UTF-8, and is left out"}},
    NoteCase{"lines ended by CR alone are counted", "; remark\r; remark\r1行桁数=\"72\"\r",
             {"3: the key begins with a half-width 1, where １行桁数 begins with a full-width １, and the line is left "
              "out"}}));

TEST(SettingsNotes, AUtf16QuoteMarkWithALoneSurrogateIsNamedAsUtf16) {
  const Places places;
  // D83D is the first half of a surrogate pair, and the closing quote stands where the second half
  // belongs. The width on the next line must still be read, from a full-width digit.
  places.program.Write("Zanfo.ini", Utf16Le(u"引用符=\"\xD83D\"\r\n１行桁数=\"５\"\r\n"));
  const posix::RunSettings found = posix::LoadRunSettings(places.Candidates(true));
  EXPECT_EQ(found.settings.lineWidth, 5);
  EXPECT_EQ(found.notes, std::vector<std::string>{places.BesideProgram() +
                                                  ", line 1: the quote mark is not valid UTF-16, and is left out"});
}

// What stands at the configuration directory's place instead of a settings
// file is passed over with a word, at once, and the program's file is read.
struct NotAFileCase {
  const char* what;
  // Creates the object at the path it is given; the test has made the parent directory by then.
  std::function<void(const std::filesystem::path&)> make;
  const char* note;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.what; }

class NotASettingsFile : public testing::TestWithParam<NotAFileCase> {};

TEST_P(NotASettingsFile, IsPassedOverWithAWord) {
  const Places places;
  const std::filesystem::path directory = places.ConfigurationDirectory(true);
  // Has to come before make, which creates its object inside this directory.
  std::filesystem::create_directories(directory);
  GetParam().make(directory / "Zanfo.ini");
  places.program.Write("Zanfo.ini", kShiftJis);

  const posix::RunSettings found = posix::LoadRunSettings(places.Candidates(true));
  EXPECT_EQ(found.path, places.BesideProgram());
  // The 72 can only come from the file beside the program, as nothing else here sets a width.
  EXPECT_EQ(found.settings.lineWidth, 72);
  EXPECT_TRUE(found.skippedOne);
  // Stops the test here if there is no note, as front() below needs one.
  ASSERT_EQ(found.notes.size(), 1u);
  EXPECT_EQ(found.notes.front(),
            "settings file " + (directory / "Zanfo.ini").string() + " skipped: " + GetParam().note);
}

// Opening a FIFO to read normally blocks until a writer comes, so a failure there may show as a
// hanging test. For the link it is the kind of its target that is reported, not that it is a link.
INSTANTIATE_TEST_SUITE_P(Kinds, NotASettingsFile, testing::Values(
    NotAFileCase{"a directory", [](const auto& path) { std::filesystem::create_directory(path); },
                 "it is a directory"},
    NotAFileCase{"a FIFO, which would wait for a writer", [](const auto& path) { ::mkfifo(path.c_str(), 0600); },
                 "it is not a regular file"},
    NotAFileCase{"a link to /dev/zero, which never ends",
                 [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
                 "it is not a regular file"},
    NotAFileCase{"a sparse file of a gigabyte",
                 [](const auto& path) {
                   std::ofstream(path) << "x";
                   // 1 << 30 bytes is 1024 times the limit of 1 MiB, yet takes hardly any disk
                   // space where the file system keeps holes. The stream above is already closed,
                   // so no late write follows the resize.
                   std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
                 },
                 "it is larger than 1 MiB"}));

}  // namespace
}  // namespace zanfo::linux_edge
