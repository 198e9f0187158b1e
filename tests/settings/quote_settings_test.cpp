#include "core/settings/quote_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/bytes.h"
#include "support/temp_dir.h"

namespace zanfo {
namespace {

using test::SameBytes;

// The keys as Shift-JIS bytes: 引用符, １行桁数, 半角カナ変換フラグ, 禁則処理フラグ,
// 引用継続フラグ.
const std::string kQuote = "\x88\xF8\x97\x70\x95\x84";
const std::string kWidth = "\x82\x50\x8D\x73\x8C\x85\x90\x94";
const std::string kKana = "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F";
const std::string kLineBreak = "\x8B\xD6\x91\xA5\x8F\x88\x97\x9D\x83\x74\x83\x89\x83\x4F";
const std::string kContinuation = "\x88\xF8\x97\x70\x8C\x70\x91\xB1\x83\x74\x83\x89\x83\x4F";

struct Expected {
  std::string quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
  std::uint8_t lineBreakFlag = 0;
  std::uint8_t quoteContinuationFlag = 0;
};

void ExpectSettings(const QuoteSettings& settings, const Expected& expected) {
  EXPECT_TRUE(SameBytes(expected.quoteMark, settings.quoteMark.data())) << "quoteMark";
  EXPECT_EQ(settings.lineWidth, expected.lineWidth);
  EXPECT_EQ(settings.kanaFlag, expected.kanaFlag);
  EXPECT_EQ(settings.lineBreakFlag, expected.lineBreakFlag);
  EXPECT_EQ(settings.quoteContinuationFlag, expected.quoteContinuationFlag);
}

// A record that holds something other than the defaults everywhere.
QuoteSettings Scribbled() {
  QuoteSettings settings;
  settings.quoteMark.fill('#');
  settings.lineWidth = 99;
  settings.kanaFlag = 7;
  settings.lineBreakFlag = 7;
  settings.quoteContinuationFlag = 7;
  return settings;
}

QuoteSettings LoadFile(const std::string& contents) {
  const test::TempDir dir;
  QuoteSettings settings = Scribbled();
  ReadQuoteSettings(settings, dir.Write("Zanfo.ini", contents).c_str());
  return settings;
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
    FileCase{"flag keeps the low 8 bits of -255", kKana + "=\"-255\"", {"", -1, 1}},
    FileCase{"the line-breaking flag", kLineBreak + "=\"1\"", {"", -1, 0, 1}},
    FileCase{"the quote continuation flag", kContinuation + "=\"1\"", {"", -1, 0, 0, 1}},
    FileCase{"the two new flags keep their low 8 bits", kLineBreak + "=\"257\"\n" + kContinuation + "=\"258\"",
             {"", -1, 0, 1, 2}}));

// A line is read in pieces of 511 bytes, each matched as a line of its own.
INSTANTIATE_TEST_SUITE_P(LongLines, SettingsFile, testing::Values(
    FileCase{"the longest quote mark", kQuote + "=\"" + std::string(502, 'q') + "\"\n", {std::string(502, 'q')}},
    FileCase{"one byte more loses the closing quote",
             kQuote + "=\"a\"\n" + kQuote + "=\"" + std::string(503, 'q') + "\"\n", {"a"}},
    FileCase{"a key at the start of a later piece", std::string(511, '.') + kWidth + "=\"9\"\n", {"", 9}}));

TEST(ReadQuoteSettings, WithoutAFileTheDefaultsStand) {
  QuoteSettings settings = Scribbled();
  ReadQuoteSettings(settings, "/nonexistent-zanfo-dir/Zanfo.ini");
  ExpectSettings(settings, {});
  settings = Scribbled();
  ReadQuoteSettings(settings, static_cast<std::FILE*>(nullptr), SettingsEncoding::kShiftJis);
  ExpectSettings(settings, {});
}

// A settings file written in UTF-8 has its keys in UTF-8.
TEST(ReadQuoteSettings, ReadsEveryKeyInUtf8) {
  const test::TempDir dir;
  const std::filesystem::path path = dir.Write(
      "Zanfo.ini", "\xEF\xBB\xBF引用符=\"▶ \"\n１行桁数=\"72\"\n半角カナ変換フラグ=\"1\"\n禁則処理フラグ=\"1\"\n"
                   "引用継続フラグ=\"257\"\n");
  QuoteSettings settings = Scribbled();
  ReadQuoteSettings(settings, path.c_str(), SettingsEncoding::kUtf8);
  ExpectSettings(settings, {"▶ ", 72, 1, 1, 1});
}

// The caller opens the file and closes it again: reading leaves it open.
TEST(ReadQuoteSettings, ReadsAFileTheCallerOpened) {
  const test::TempDir dir;
  const std::filesystem::path path = dir.Write("Zanfo.ini", kWidth + "=\"7\"\n");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  QuoteSettings settings = Scribbled();
  ReadQuoteSettings(settings, file, SettingsEncoding::kShiftJis);
  ExpectSettings(settings, {"", 7});
  EXPECT_EQ(std::fclose(file), 0);
}

}  // namespace
}  // namespace zanfo
