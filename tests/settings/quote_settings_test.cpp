#include "core/settings/quote_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "support/bytes.h"
#include "support/temp_dir.h"

namespace zanfo {
namespace {

using test::SameBytes;

// The keys as Shift-JIS bytes: 引用符, １行桁数, 半角カナ変換フラグ, 禁則処理フラグ,
// 引用継続フラグ, 段落整形フラグ, ぶら下げフラグ.
const std::string kQuote = "\x88\xF8\x97\x70\x95\x84";
const std::string kWidth = "\x82\x50\x8D\x73\x8C\x85\x90\x94";
const std::string kKana = "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F";
const std::string kLineBreak = "\x8B\xD6\x91\xA5\x8F\x88\x97\x9D\x83\x74\x83\x89\x83\x4F";
const std::string kContinuation = "\x88\xF8\x97\x70\x8C\x70\x91\xB1\x83\x74\x83\x89\x83\x4F";
const std::string kReflow = "\x92\x69\x97\x8E\x90\xAE\x8C\x60\x83\x74\x83\x89\x83\x4F";
const std::string kHanging = "\x82\xD4\x82\xE7\x89\xBA\x82\xB0\x83\x74\x83\x89\x83\x4F";

struct Expected {
  std::string quoteMark;
  std::int32_t lineWidth = -1;
  std::uint8_t kanaFlag = 0;
  std::uint8_t lineBreakFlag = 0;
  std::uint8_t quoteContinuationFlag = 0;
  std::uint8_t paragraphReflowFlag = 0;
  std::uint8_t hangingPunctuationFlag = 0;
};

void ExpectSettings(const QuoteSettings& settings, const Expected& expected) {
  EXPECT_TRUE(SameBytes(expected.quoteMark, settings.quoteMark.data())) << "quoteMark";
  EXPECT_EQ(settings.lineWidth, expected.lineWidth);
  EXPECT_EQ(settings.kanaFlag, expected.kanaFlag);
  EXPECT_EQ(settings.lineBreakFlag, expected.lineBreakFlag);
  EXPECT_EQ(settings.quoteContinuationFlag, expected.quoteContinuationFlag);
  EXPECT_EQ(settings.paragraphReflowFlag, expected.paragraphReflowFlag);
  EXPECT_EQ(settings.hangingPunctuationFlag, expected.hangingPunctuationFlag);
}

// What a settings file of `contents` sets, over settings scribbled on first:
// none of them may survive.
QuoteSettings LoadFile(const std::string& contents) {
  const test::TempDir dir;
  const std::string path = dir.Write("Zanfo.ini", contents).string();
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  QuoteSettings settings;
  settings.quoteMark.fill('#');
  settings.lineWidth = 99;
  settings.kanaFlag = 7;
  settings.lineBreakFlag = 7;
  settings.quoteContinuationFlag = 7;
  settings.paragraphReflowFlag = 7;
  settings.hangingPunctuationFlag = 7;
  static_cast<void>(ReadSettingsFile(settings, file.get(), KeyEncodings::kShiftJis));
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
    FileCase{"the filling flags keep their low 8 bits", kLineBreak + "=\"257\"\n" + kContinuation + "=\"258\"",
             {"", -1, 0, 1, 2}},
    FileCase{"the paragraph reflow flag", kReflow + "=\"1\"", {"", -1, 0, 0, 0, 1}},
    FileCase{"the hanging punctuation flag", kHanging + "=\"1\"", {"", -1, 0, 0, 0, 0, 1}}));

// A line is read in pieces of 511 bytes, each matched as a line of its own.
INSTANTIATE_TEST_SUITE_P(LongLines, SettingsFile, testing::Values(
    FileCase{"the longest quote mark", kQuote + "=\"" + std::string(502, 'q') + "\"\n", {std::string(502, 'q')}},
    FileCase{"one byte more loses the closing quote",
             kQuote + "=\"a\"\n" + kQuote + "=\"" + std::string(503, 'q') + "\"\n", {"a"}},
    FileCase{"a key at the start of a later piece", std::string(511, '.') + kWidth + "=\"9\"\n", {"", 9}}));

// A file of more than a megabyte is no settings file: none of it applies.
TEST(ReadSettingsFile, AFileOverTheLimitLeavesTheDefaults) {
  const std::string keyLine = kWidth + "=\"5\"\n";
  for (const std::size_t size : {kMaxSettingsFileSize, kMaxSettingsFileSize + 1}) {
    const std::string contents = keyLine + std::string(size - keyLine.size(), ';');
    EXPECT_EQ(LoadFile(contents).lineWidth, size == kMaxSettingsFileSize ? 5 : -1) << size << " bytes";
  }
}

// The UTF-8 keys: 引用符, １行桁数, 段落整形フラグ, ぶら下げフラグ.
const std::string kUtf8Quote = "\xE5\xBC\x95\xE7\x94\xA8\xE7\xAC\xA6";
const std::string kUtf8Width = "\xEF\xBC\x91\xE8\xA1\x8C\xE6\xA1\x81\xE6\x95\xB0";
const std::string kUtf8Reflow = "段落整形フラグ";
const std::string kUtf8Hanging = "ぶら下げフラグ";

using LeftOut = SettingsFileReading::LeftOut;

struct ReadingCase {
  const char* what;
  std::string contents;
  Expected expected;
  LeftOut leftOut = LeftOut::kNone;
  std::size_t leftOutLine = 0;
  SettingsEncoding leftOutEncoding = SettingsEncoding::kShiftJis;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.what; }

class SettingsFileReader : public testing::TestWithParam<ReadingCase> {};

TEST_P(SettingsFileReader, TellsWhichQuoteMarkLineItLeavesOut) {
  const ReadingCase& c = GetParam();
  const test::TempDir dir;
  const std::string path = dir.Write("Zanfo.ini", c.contents).string();
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  QuoteSettings settings;
  const SettingsFileReading reading = ReadSettingsFile(settings, file.get(), KeyEncodings::kShiftJisOrUtf8);
  EXPECT_EQ(reading.result, SettingsFileReading::Result::kRead);
  ExpectSettings(settings, c.expected);
  EXPECT_EQ(reading.leftOut, c.leftOut);
  EXPECT_EQ(reading.leftOutLine, c.leftOutLine);
  if (c.leftOut != LeftOut::kNone) {
    EXPECT_EQ(reading.leftOutEncoding, c.leftOutEncoding);
  }
}

INSTANTIATE_TEST_SUITE_P(Utf8Keys, SettingsFileReader, testing::Values(
    ReadingCase{"the paragraph reflow and hanging punctuation keys",
                kUtf8Reflow + "=\"1\"\n" + kUtf8Hanging + "=\"1\"\n", {"", -1, 0, 0, 0, 1, 1}}));

INSTANTIATE_TEST_SUITE_P(QuoteMarks, SettingsFileReader, testing::Values(
    ReadingCase{"the longest Shift-JIS quote mark", kQuote + "=\"" + std::string(502, 'q') + "\"\n",
                {std::string(502, 'q')}},
    ReadingCase{"one byte more is left out, and the earlier one stays",
                kQuote + "=\"a\"\r\n; remark\r\n" + kQuote + "=\"" + std::string(503, 'q') + "\"\r\n" + kWidth +
                    "=\"5\"\r\n",
                {"a", 5}, LeftOut::kTooLong, 3},
    ReadingCase{"the longest UTF-8 quote mark", "\xEF\xBB\xBF" + kUtf8Quote + "=\"" + std::string(499, 'q') + "\"",
                {std::string(499, 'q')}},
    ReadingCase{"a UTF-8 one byte over", "; remark\n" + kUtf8Quote + "=\"" + std::string(500, 'q') + "\"\n",
                {}, LeftOut::kTooLong, 2, SettingsEncoding::kUtf8},
    ReadingCase{"a line of a later piece counts by its own number",
                std::string(600, ';') + "\n" + kQuote + "=\"" + std::string(600, 'q') + "\"\n", {}, LeftOut::kTooLong, 2},
    ReadingCase{"a UTF-8 key before bytes that are not UTF-8",
                kUtf8Quote + "=\"> \"\n" + kUtf8Quote + "=\"caf\xE9\"\n" + kUtf8Width + "=\"9\"\n", {"> ", 9},
                LeftOut::kNotUtf8, 2, SettingsEncoding::kUtf8},
    ReadingCase{"only the first line left out is told",
                kQuote + "=\"" + std::string(600, 'q') + "\n" + kUtf8Quote + "=\"\xFF\"\n", {}, LeftOut::kTooLong, 1}));

// The line that set the quote mark in force, for a platform that checks the
// quote mark against its code page and names the line.
TEST(ReadSettingsFile, TellsTheLineOfTheQuoteMarkInForce) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"; remark\r\n" + kQuote + "=\"a\"\r\n" + kQuote + "=\"b\"\r\n", 3},
      {kQuote + "=\"a\"\n" + kQuote + "=\"" + std::string(503, 'q') + "\"\n", 1},
      {"; no quote mark\n", 0}};
  for (const auto& [contents, line] : cases) {
    SCOPED_TRACE(contents);
    const test::TempDir dir;
    const std::string path = dir.Write("Zanfo.ini", contents).string();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    QuoteSettings settings;
    EXPECT_EQ(ReadSettingsFile(settings, file.get(), KeyEncodings::kShiftJisOrUtf8).quoteMarkLine, line);
  }
}

TEST(ReadSettingsFile, AFileOverItsLimitOrUnreadableLeavesTheDefaults) {
  const test::TempDir dir;
  const std::string contents = kWidth + "=\"5\"\n; and a remark";
  const std::string path = dir.Write("Zanfo.ini", contents).string();
  for (const std::size_t limit : {contents.size(), contents.size() - 1}) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    QuoteSettings settings;
    const SettingsFileReading reading = ReadSettingsFile(settings, file.get(), KeyEncodings::kShiftJisOrUtf8, limit);
    const bool fits = limit == contents.size();
    EXPECT_EQ(reading.result, fits ? SettingsFileReading::Result::kRead : SettingsFileReading::Result::kTooLarge);
    EXPECT_EQ(settings.lineWidth, fits ? 5 : -1);
  }
  // A stream open only for writing fails every read.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> writeOnly(std::fopen(path.c_str(), "ab"), std::fclose);
  QuoteSettings settings;
  EXPECT_EQ(ReadSettingsFile(settings, writeOnly.get(), KeyEncodings::kShiftJisOrUtf8).result, SettingsFileReading::Result::kReadError);
}

// A settings file written in UTF-8 has its keys in UTF-8.
TEST(ReadSettingsFile, ReadsEveryKeyInUtf8) {
  const test::TempDir dir;
  const std::filesystem::path path = dir.Write(
      "Zanfo.ini", "\xEF\xBB\xBF引用符=\"▶ \"\n１行桁数=\"72\"\n半角カナ変換フラグ=\"1\"\n禁則処理フラグ=\"1\"\n"
                   "引用継続フラグ=\"257\"\n");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  QuoteSettings settings;
  static_cast<void>(ReadSettingsFile(settings, file.get(), KeyEncodings::kShiftJisOrUtf8));
  ExpectSettings(settings, {"▶ ", 72, 1, 1, 1});
}

// The caller opens the file and closes it again: reading leaves it open.
TEST(ReadSettingsFile, ReadsAFileTheCallerOpened) {
  const test::TempDir dir;
  const std::filesystem::path path = dir.Write("Zanfo.ini", kWidth + "=\"7\"\n");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  QuoteSettings settings;
  static_cast<void>(ReadSettingsFile(settings, file, KeyEncodings::kShiftJis));
  ExpectSettings(settings, {"", 7});
  EXPECT_EQ(std::fclose(file), 0);
}

}  // namespace
}  // namespace zanfo
