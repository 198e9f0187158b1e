#include "core/settings/quote_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/bytes.h"
#include "support/module_path.h"
#include "support/temp_dir.h"

namespace zanfo {
namespace {

using test::SameBytes;

// The keys as Shift-JIS bytes: 引用符, １行桁数, 半角カナ変換フラグ.
const std::string kQuote = "\x88\xF8\x97\x70\x95\x84";
const std::string kWidth = "\x82\x50\x8D\x73\x8C\x85\x90\x94";
const std::string kKana = "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F";

// An executable at a fixed path; a failed path query when the path is empty.
class ExecutableAt final : public ExecutablePath {
 public:
  explicit ExecutableAt(std::string path) : path_(std::move(path)) {}
  std::uint32_t GetModuleFileNameA(char* buffer, std::uint32_t size) override {
    return path_.empty() ? 0 : test::CopyModulePath(path_, buffer, size);
  }
  std::size_t DirectoryLength(std::string_view path) const override { return path.rfind('/') + 1; }

 private:
  std::string path_;
};

struct Expected {
  std::string quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
};

void ExpectSettings(const QuoteSettings& settings, const Expected& expected) {
  EXPECT_TRUE(SameBytes(expected.quoteMark, settings.quoteMark.data())) << "quoteMark";
  EXPECT_EQ(settings.lineWidth, expected.lineWidth);
  EXPECT_EQ(settings.kanaFlag, expected.kanaFlag);
}

QuoteSettings LoadFrom(ExecutablePath& executable) {
  QuoteSettings settings;
  settings.quoteMark.fill('#');
  settings.lineWidth = 99;
  settings.kanaFlag = 7;
  LoadQuoteSettings(settings, executable);
  return settings;
}

QuoteSettings LoadFile(const std::string& contents) {
  const test::TempDir dir;
  dir.Write("Zanfo.ini", contents);
  ExecutableAt executable((dir.path() / "Zanfo.exe").string());
  return LoadFrom(executable);
}

struct FileCase {
  const char* what;
  std::string contents;
  Expected expected;
};

// GoogleTest would otherwise show a case as its raw bytes, padding included.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

class SettingsFile : public testing::TestWithParam<FileCase> {};

TEST_P(SettingsFile, SetsWhatItsKeyLinesSay) { ExpectSettings(LoadFile(GetParam().contents), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Lines, SettingsFile, testing::Values(
    FileCase{"empty file", "", {}},
    FileCase{"worked example",
             "remark\r\n" + kQuote + "=\"> \"\r\n" + kWidth + " = \"72\"\r\n" + kKana + "=\"1\"\r\n " + kWidth +
                 "=\"0\"\r\n",
             {"> ", 72, 1}},
    FileCase{"saved as UTF-8", "\xE5\xBC\x95\xE7\x94\xA8\xE7\xAC\xA6=\"> \"\n", {}},
    FileCase{"byte-order mark hides only the first line",
             "\xEF\xBB\xBF" + kQuote + "=\"> \"\n" + kWidth + "=\"5\"", {"", 5}},
    FileCase{"blank before the key", "\t" + kQuote + "=\"> \"\n " + kWidth + "=\"5\"\n", {}},
    FileCase{"text around the equals sign and after the value",
             kQuote + "xyz = \"> \" trailing \"x\"\n", {"> "}},
    FileCase{"the last line for a key wins", kQuote + "=\"abcdef\"\n" + kQuote + "=\"x\"\n", {"x"}},
    FileCase{"blanks stay in the quote mark", kQuote + "=\" \x81\x40\t \"", {" \x81\x40\t "}},
    FileCase{"empty quote mark", kQuote + "=\"> \"\n" + kQuote + "=\"\"", {""}},
    FileCase{"lone CR stays in the value", kQuote + "=\"a\rb\"", {"a\rb"}},
    FileCase{"LF, CR LF and no last line end", kQuote + "=\"a\"\n" + kWidth + "=\"5\"\r\n" + kKana + "=\"1\"",
             {"a", 5, 1}},
    FileCase{"lone CR ends no line", kQuote + "=\"a\"\r" + kWidth + "=\"5\"\r", {"a"}},
    FileCase{"0x1A ends the file", kQuote + "=\"a\"\n\x1A\n" + kWidth + "=\"5\"\n", {"a"}},
    FileCase{"key line without equals sign or quotes keeps the field",
             kWidth + "=\"5\"\n" + kWidth + " 7\n" + kWidth + "=8\n" + kQuote + "=\"x\"\n" + kQuote + "=\"y\n",
             {"x", 5}},
    FileCase{"NUL before the equals sign", kWidth + "=\"5\"\n" + kWidth + std::string("\0=\"7\"\n", 6), {"", 5}}));

INSTANTIATE_TEST_SUITE_P(Numbers, SettingsFile, testing::Values(
    FileCase{"leading blanks", kWidth + "=\" \t 72\"", {"", 72}},
    FileCase{"digits then letters", kWidth + "=\"72abc\"", {"", 72}},
    FileCase{"full-width digits", kWidth + "=\"\x82\x56\x82\x51\"", {"", 0}},
    FileCase{"letters only", kWidth + "=\"abc\"", {"", 0}},
    FileCase{"empty value", kWidth + "=\"\"", {"", 0}},
    FileCase{"negative", kWidth + "=\"-5\"", {"", -5}},
    FileCase{"plus sign", kWidth + "=\"+8\"", {"", 8}},
    FileCase{"wraps around at 32 bits", kWidth + "=\"4294967368\"", {"", 72}},
    FileCase{"wraps to the most negative", kWidth + "=\"2147483648\"", {"", INT32_MIN}},
    FileCase{"flag 2 is off", kKana + "=\"2\"", {"", -1, 2}},
    FileCase{"flag keeps the low 8 bits of 257", kKana + "=\"257\"", {"", -1, 1}},
    FileCase{"flag keeps the low 8 bits of 256", kKana + "=\"256\"", {"", -1, 0}},
    FileCase{"flag keeps the low 8 bits of -255", kKana + "=\"-255\"", {"", -1, 1}}));

// A line is read in pieces of 511 bytes, each matched as a line of its own.
INSTANTIATE_TEST_SUITE_P(LongLines, SettingsFile, testing::Values(
    FileCase{"the longest quote mark", kQuote + "=\"" + std::string(502, 'q') + "\"\n", {std::string(502, 'q')}},
    FileCase{"one byte more loses the closing quote",
             kQuote + "=\"a\"\n" + kQuote + "=\"" + std::string(503, 'q') + "\"\n", {"a"}},
    FileCase{"a key at the start of a later piece", std::string(511, '.') + kWidth + "=\"9\"\n", {"", 9}}));

TEST(LoadQuoteSettings, WithoutAFileTheDefaultsStand) {
  ExecutableAt missing("/nonexistent-zanfo-dir/Zanfo.exe");
  ExpectSettings(LoadFrom(missing), {});
  ExecutableAt unknown("");
  ExpectSettings(LoadFrom(unknown), {});
}

TEST(LoadQuoteSettings, ReadsZanfoIniBesideTheExecutableWhateverItsName) {
  const test::TempDir dir;
  dir.Write("Zanfo.ini", kWidth + "=\"7\"");
  ExecutableAt renamed((dir.path() / "quote-it.exe").string());
  ExpectSettings(LoadFrom(renamed), {"", 7});
}

TEST(LoadQuoteSettings, IgnoresZanfoIniInTheCurrentDirectory) {
  const test::TempDir current;
  const test::TempDir home;
  current.Write("Zanfo.ini", kWidth + "=\"7\"");
  const std::string previous = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(current.path().c_str()), 0);
  ExecutableAt executable((home.path() / "Zanfo.exe").string());
  const QuoteSettings settings = LoadFrom(executable);
  ASSERT_EQ(chdir(previous.c_str()), 0);
  ExpectSettings(settings, {});
}

// The path buffer holds 261 bytes with the terminator: a directory of up to
// 251 bytes, its final separator included, leaves room for "Zanfo.ini".
TEST(LoadQuoteSettings, ThePathMustFitItsBuffer) {
  const test::TempDir dir;
  for (const std::size_t directoryLength : {251u, 252u}) {
    const std::size_t nameLength = directoryLength - dir.path().string().size() - 2;
    const std::filesystem::path directory = dir.path() / std::string(nameLength, 'd');
    std::filesystem::create_directory(directory);
    ASSERT_EQ(directory.string().size() + 1, directoryLength);
    std::ofstream(directory / "Zanfo.ini") << kWidth << "=\"7\"";

    ExecutableAt executable((directory / "z").string());
    const std::int32_t expected = directoryLength == 251 ? 7 : -1;
    EXPECT_EQ(LoadFrom(executable).lineWidth, expected) << "directory of " << directoryLength << " bytes";
  }
}

}  // namespace
}  // namespace zanfo
