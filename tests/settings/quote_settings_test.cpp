/*
 * Writes settings files into a temporary directory, reads them with ReadSettingsFile and compares
 * the fields, the notes and the reading with what a case expects. LoadFile scribbles over the
 * settings first and returns only them, which shows that the defaults come back; ReadFile starts
 * from fresh settings and also returns the reading and the notes. Tables of cases drive the
 * parameterized tests, and single tests cover size limits, failing streams, byte-order marks and
 * line numbers. The stream is opened in binary mode before the call and closed by the caller after
 * it.
 */
#include "core/settings/quote_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/bytes.h"
#include "support/temp_dir.h"

namespace zanfo {
namespace {

using test::SameBytes;

// The keys as Shift-JIS bytes: 引用符, １行桁数, 半角カナ変換フラグ, 禁則処理フラグ,
// 引用継続フラグ, 段落整形フラグ, ぶら下げフラグ.
const std::string kQuote = "\x88\xF8\x97\x70\x95\x84";
// Given as escapes because a plain literal in this source yields UTF-8, as kUtf8Reflow does. The
// second bytes 0x50 and 0x73 are also ASCII letters, so a key has to be matched as whole bytes,
// not by looking for ASCII within it.
const std::string kWidth = "\x82\x50\x8D\x73\x8C\x85\x90\x94";
const std::string kKana = "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F";
const std::string kLineBreak = "\x8B\xD6\x91\xA5\x8F\x88\x97\x9D\x83\x74\x83\x89\x83\x4F";
const std::string kContinuation = "\x88\xF8\x97\x70\x8C\x70\x91\xB1\x83\x74\x83\x89\x83\x4F";
const std::string kReflow = "\x92\x69\x97\x8E\x90\xAE\x8C\x60\x83\x74\x83\x89\x83\x4F";
const std::string kHanging = "\x82\xD4\x82\xE7\x89\xBA\x82\xB0\x83\x74\x83\x89\x83\x4F";

// The defaults are those of settings that no line has set. Cases fill the members by position, so
// {"> ", 72, 1} means quote mark, width and kana flag; a new member belongs at the end, or the
// existing cases shift.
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
  // The array is passed by its pointer, so the comparison runs up to the terminating NUL and
  // leaves the bytes behind it unchecked.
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
  // Declared before the file, so that the stream is closed before the directory object is
  // destroyed.
  const test::TempDir dir;
  const std::string path = dir.Write("Zanfo.ini", contents).string();
  // Binary mode hands CR, LF and 0x1A to the reader unchanged; text mode on Windows would
  // translate line ends and stop at 0x1A before the reader saw them. The deleter does not run on a
  // null pointer.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  QuoteSettings settings;
  // Filling the whole array leaves no NUL in it, so an empty quote mark comes out right only if
  // the reader writes a terminator itself.
  settings.quoteMark.fill('#');
  settings.lineWidth = 99;
  settings.kanaFlag = 7;
  settings.lineBreakFlag = 7;
  settings.quoteContinuationFlag = 7;
  settings.paragraphReflowFlag = 7;
  settings.hangingPunctuationFlag = 7;
  // The result is dropped because these cases judge the settings alone; ReadFile keeps it.
  static_cast<void>(ReadSettingsFile(settings, file.get()));
  return settings;
}

struct FileCase {
  const char* what;
  // A std::string keeps its length, so contents with a NUL inside reach the file whole.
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
    FileCase{"saved as UTF-8", "\xE5\xBC\x95\xE7\x94\xA8\xE7\xAC\xA6=\"> \"\n", {"> "}},
    FileCase{"a UTF-8 byte-order mark before Shift-JIS keys is passed over",
             "\xEF\xBB\xBF" + kQuote + "=\"> \"\n" + kWidth + "=\"5\"", {"> ", 5}},
    FileCase{"blank before the key", "\t" + kQuote + "=\"> \"\n " + kWidth + "=\"5\"\n", {}},
    FileCase{"text around the equals sign and after the value",
             kQuote + "xyz = \"> \" trailing \"x\"\n", {"> "}},
    FileCase{"the last line for a key wins", kQuote + "=\"abcdef\"\n" + kQuote + "=\"x\"\n", {"x"}},
    FileCase{"blanks stay in the quote mark", kQuote + "=\" \x81\x40\t \"", {" \x81\x40\t "}},
    FileCase{"empty quote mark", kQuote + "=\"> \"\n" + kQuote + "=\"\"", {""}},
    FileCase{"LF, CR LF and no last line end", kQuote + "=\"a\"\n" + kWidth + "=\"5\"\r\n" + kKana + "=\"1\"",
             {"a", 5, 1}},
    FileCase{"CR alone ends a line", kQuote + "=\"a\"\r" + kWidth + "=\"5\"\r" + kKana + "=\"1\"\r", {"a", 5, 1}},
    FileCase{"CR, LF and CR LF in one file", kQuote + "=\"a\"\r\r\n" + kWidth + "=\"5\"\n\r" + kKana + "=\"1\"",
             {"a", 5, 1}},
    FileCase{"a value cannot go on past a CR", kQuote + "=\"> \"\n" + kQuote + "=\"a\rb\"", {"> "}},
    FileCase{"0x1A ends the file", kQuote + "=\"a\"\n\x1A\n" + kWidth + "=\"5\"\n", {"a"}},
    FileCase{"key line without equals sign or quotes keeps the field",
             kWidth + "=\"5\"\n" + kWidth + " 7\n" + kWidth + "=8\n" + kQuote + "=\"x\"\n" + kQuote + "=\"y\n",
             {"x", 5}},
    FileCase{"NUL before the equals sign", kWidth + "=\"5\"\n" + kWidth + std::string("\0=\"7\"\n", 6), {"", 5}}));

// Numbers wrap at 32 bits: 4294967368 is 2^32 + 72 and gives 72, while 2147483648 is 2^31 and
// gives INT32_MIN. Flags then keep the low 8 bits, so 257 gives 1, 256 gives 0, and -255, which is
// 1 - 256, gives 1. A value without digits sets 0 and does not leave the default -1. The plus sign
// case splits its literal because the 7 after \x7B would be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(Numbers, SettingsFile, testing::Values(
    FileCase{"leading blanks", kWidth + "=\" \t 72\"", {"", 72}},
    FileCase{"digits then letters", kWidth + "=\"72abc\"", {"", 72}},
    FileCase{"full-width digits", kWidth + "=\"\x82\x56\x82\x51\"", {"", 72}},
    FileCase{"full-width space, minus sign and digits", kWidth + "=\"\x81\x40\x81\x7C\x82\x54\"", {"", -5}},
    FileCase{"full-width plus sign, then half- and full-width digits", kWidth + "=\"\x81\x7B" "7\x82\x51\"", {"", 72}},
    FileCase{"a full-width flag", kKana + "=\"\x82\x50\"\n" + kLineBreak + "=\"\x82\x51\x82\x54\x82\x56\"",
             {"", -1, 1, 1}},
    FileCase{"full-width digits end at another full-width character",
             kWidth + "=\"\x82\x56\x82\x51\x83\x41\x82\x55\"", {"", 72}},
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
  // A valid key line at the very start shows whether anything of the file was applied.
  const std::string keyLine = kWidth + "=\"5\"\n";
  for (const std::size_t size : {kMaxSettingsFileSize, kMaxSettingsFileSize + 1}) {
    // Padding brings the file to exactly the size under test. It is one long line without a key,
    // so only the size can change the result.
    const std::string contents = keyLine + std::string(size - keyLine.size(), ';');
    // The limit itself still counts as fitting; one byte more brings back -1, although the key
    // line stood well inside the limit.
    EXPECT_EQ(LoadFile(contents).lineWidth, size == kMaxSettingsFileSize ? 5 : -1) << size << " bytes";
  }
}

// The UTF-8 keys: 引用符, １行桁数, 段落整形フラグ, ぶら下げフラグ.
const std::string kUtf8Quote = "\xE5\xBC\x95\xE7\x94\xA8\xE7\xAC\xA6";
// The full-width 1 begins with 0xEF, as the UTF-8 byte-order mark does; the two differ from the
// second byte on.
const std::string kUtf8Width = "\xEF\xBC\x91\xE8\xA1\x8C\xE6\xA1\x81\xE6\x95\xB0";
const std::string kUtf8Reflow = "段落整形フラグ";
const std::string kUtf8Hanging = "ぶら下げフラグ";

using Kind = SettingsNote::Kind;
// The encoding is told line by line from the key that matched, not once for the file: several
// cases below mix both kinds in one file and expect a different encoding in their notes.
constexpr SettingsEncoding kShiftJis = SettingsEncoding::kShiftJis;
constexpr SettingsEncoding kUtf8 = SettingsEncoding::kUtf8;

// The notes of a reading, as the platform hears them.
class NoteList final : public SettingsNotes {
 public:
  // Stores a copy, so the notes can be examined after the reading is over.
  void Note(const SettingsNote& note) noexcept override { notes.push_back(note); }
  std::vector<SettingsNote> notes;
};

struct Read {
  QuoteSettings settings;
  SettingsFileReading reading;
  std::vector<SettingsNote> notes;
};

// Unlike LoadFile, this starts from default settings and passes a listener, so a case can check
// both what was set and which lines were named.
Read ReadFile(const std::string& contents) {
  const test::TempDir dir;
  const std::string path = dir.Write("Zanfo.ini", contents).string();
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  Read read;
  NoteList notes;
  // The listener has to live until the call returns; the notes are copied out of it afterwards.
  read.reading = ReadSettingsFile(read.settings, file.get(), &notes);
  read.notes = notes.notes;
  return read;
}

struct ReadingCase {
  const char* what;
  std::string contents;
  Expected expected;
  // Kind, line and encoding of each line that sets nothing, in order.
  std::vector<std::tuple<Kind, std::size_t, SettingsEncoding>> notes = {};
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.what; }

class SettingsFileReader : public testing::TestWithParam<ReadingCase> {};

TEST_P(SettingsFileReader, NamesEachLineThatSetsNothing) {
  const ReadingCase& c = GetParam();
  const Read read = ReadFile(c.contents);
  // Lines that set nothing do not make the reading fail: the result stays kRead and the notes
  // carry the details.
  EXPECT_EQ(read.reading.result, SettingsFileReading::Result::kRead);
  ExpectSettings(read.settings, c.expected);
  // Reduced to tuples so that one comparison covers kind, line, encoding, order and number of
  // notes.
  std::vector<std::tuple<Kind, std::size_t, SettingsEncoding>> notes;
  for (const SettingsNote& note : read.notes) notes.emplace_back(note.kind, note.line, note.encoding);
  EXPECT_EQ(notes, c.notes);
}

// The full-width value is U+3000, U+FF0D, U+FF17, U+FF12, that is a space, a minus sign and 72,
// which gives -72. U+2212 works as a minus sign as well, so with a full-width 8 it gives -8.
INSTANTIATE_TEST_SUITE_P(Utf8Keys, SettingsFileReader, testing::Values(
    ReadingCase{"the paragraph reflow and hanging punctuation keys",
                kUtf8Reflow + "=\"1\"\n" + kUtf8Hanging + "=\"1\"\n", {"", -1, 0, 0, 0, 1, 1}},
    ReadingCase{"full-width digits and signs", kUtf8Width + "=\"\xE3\x80\x80\xEF\xBC\x8D\xEF\xBC\x97\xEF\xBC\x92\"\n" +
                                                  kUtf8Reflow + "=\"\xEF\xBC\x8B\xEF\xBC\x91\"",
                {"", -72, 0, 0, 0, 1}},
    ReadingCase{"the minus sign U+2212", kUtf8Width + "=\"\xE2\x88\x92\xEF\xBC\x98\"", {"", -8}}));

// The limits follow from the 511 bytes of a piece. In Shift-JIS the key takes 6 bytes and the
// equals sign and two double quotes 3, which leaves 502; the UTF-8 key takes 9 bytes and leaves
// 499. A byte-order mark at the start of the file does not count towards this. Line numbers count
// real lines, not pieces: after a remark of 600 bytes the next line is still 2. In the CR case the
// overlong value has no closing quote either, and it is named as too long.
INSTANTIATE_TEST_SUITE_P(QuoteMarks, SettingsFileReader, testing::Values(
    ReadingCase{"the longest Shift-JIS quote mark", kQuote + "=\"" + std::string(502, 'q') + "\"\n",
                {std::string(502, 'q')}},
    ReadingCase{"one byte more is left out, and the earlier one stays",
                kQuote + "=\"a\"\r\n; remark\r\n" + kQuote + "=\"" + std::string(503, 'q') + "\"\r\n" + kWidth +
                    "=\"5\"\r\n",
                {"a", 5}, {{Kind::kQuoteMarkTooLong, 3, kShiftJis}}},
    ReadingCase{"the longest UTF-8 quote mark", "\xEF\xBB\xBF" + kUtf8Quote + "=\"" + std::string(499, 'q') + "\"",
                {std::string(499, 'q')}},
    ReadingCase{"a UTF-8 one byte over", "; remark\n" + kUtf8Quote + "=\"" + std::string(500, 'q') + "\"\n",
                {}, {{Kind::kQuoteMarkTooLong, 2, kUtf8}}},
    ReadingCase{"a line of a later piece counts by its own number",
                std::string(600, ';') + "\n" + kQuote + "=\"" + std::string(600, 'q') + "\"\n", {},
                {{Kind::kQuoteMarkTooLong, 2, kShiftJis}}},
    ReadingCase{"a UTF-8 key before bytes that are not UTF-8",
                kUtf8Quote + "=\"> \"\n" + kUtf8Quote + "=\"caf\xE9\"\n" + kUtf8Width + "=\"9\"\n", {"> ", 9},
                {{Kind::kQuoteMarkNotUtf8, 2, kUtf8}}},
    ReadingCase{"lines ended by CR count as lines",
                "; remark\r" + kQuote + "=\"" + std::string(600, 'q') + "\r" + kUtf8Quote + "=\"\xFF\"\r", {},
                {{Kind::kQuoteMarkTooLong, 2, kShiftJis}, {Kind::kQuoteMarkNotUtf8, 3, kUtf8}}}));

// Lines that look meant to set something: each is named, and the rest of
// the file still applies.
INSTANTIATE_TEST_SUITE_P(NearMisses, SettingsFileReader, testing::Values(
    ReadingCase{"１行桁数 with a half-width 1",
                "1\x8D\x73\x8C\x85\x90\x94=\"72\"\n1行桁数=\"72\"\n" + kQuote + "=\"> \"\n", {"> "},
                {{Kind::kHalfwidthOne, 1, kShiftJis}, {Kind::kHalfwidthOne, 2, kUtf8}}},
    ReadingCase{"a value without its closing quote",
                kQuote + "=\"> \n" + kUtf8Width + "=\"72\n" + kKana + "=\"1\"\n", {"", -1, 1},
                {{Kind::kUnclosedValue, 1, kShiftJis}, {Kind::kUnclosedValue, 2, kUtf8}}},
    ReadingCase{"a key without a value in double quotes",
                kWidth + "=\"5\"\n" + kWidth + "=72\n" + kUtf8Reflow + " 1\n" + kKana + "\n", {"", 5},
                {{Kind::kNoValue, 2, kShiftJis}, {Kind::kNoValue, 3, kUtf8}, {Kind::kNoValue, 4, kShiftJis}}},
    ReadingCase{"a byte-order mark glued to a key of a later line",
                "\xEF\xBB\xBF" + kUtf8Quote + "=\"> \"\n\xEF\xBB\xBF" + kUtf8Width + "=\"72\"\n\xEF\xBB\xBF" + kKana +
                    "=\"1\"\n",
                {"> "}, {{Kind::kByteOrderMarkBeforeKey, 2, kUtf8}, {Kind::kByteOrderMarkBeforeKey, 3, kShiftJis}}},
    ReadingCase{"two byte-order marks at the start",
                "\xEF\xBB\xBF\xEF\xBB\xBF" + kUtf8Quote + "=\"> \"\n" + kUtf8Width + "=\"72\"\n", {"", 72},
                {{Kind::kByteOrderMarkBeforeKey, 1, kUtf8}}},
    ReadingCase{"remarks that begin with a 1 or a mark but no key", "1 remark\n\xEF\xBB\xBF; remark\n", {}}));

// The same settings as a UTF-16 file, little- or big-endian, with its mark.
std::string Utf16File(std::u16string_view text, bool littleEndian) {
  // Neither mark contains a NUL, so the plain literals give both bytes.
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  // Goes by unit and not by character: a surrogate pair becomes two units, each in the chosen byte
  // order, and a lone surrogate is written as it stands.
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    // For ▶, U+25B6, little-endian gives B6 25 and big-endian 25 B6.
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

struct Utf16Case {
  const char* what;
  // Kept as UTF-16 units, because a lone surrogate has no valid form in a UTF-8 literal.
  std::u16string text;
  Expected expected;
  std::vector<std::tuple<Kind, std::size_t, SettingsEncoding>> notes = {};
};

void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.what; }

class Utf16SettingsFile : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16SettingsFile, ReadsAsTheUtf8TextItHolds) {
  const Utf16Case& c = GetParam();
  // Both byte orders must give the same settings and notes; the trace tells which of them failed.
  for (const bool littleEndian : {true, false}) {
    SCOPED_TRACE(littleEndian ? "little-endian" : "big-endian");
    const Read read = ReadFile(Utf16File(c.text, littleEndian));
    EXPECT_EQ(read.reading.byteOrderMark, littleEndian ? ByteOrderMark::kUtf16Le : ByteOrderMark::kUtf16Be);
    ExpectSettings(read.settings, c.expected);
    // Checked only where a quote mark is expected. It is then in UTF-8 although the file is
    // UTF-16, so a user of the settings has to go by this encoding and not by that of the file.
    if (!c.expected.quoteMark.empty()) {
      EXPECT_EQ(read.reading.quoteMarkEncoding, kUtf8);
    }
    std::vector<std::tuple<Kind, std::size_t, SettingsEncoding>> notes;
    for (const SettingsNote& note : read.notes) notes.emplace_back(note.kind, note.line, note.encoding);
    EXPECT_EQ(notes, c.notes);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16SettingsFile, testing::Values(
    Utf16Case{"every key, as Notepad saves it",
              u"; 設定\r\n引用符=\"▶ \"\r\n１行桁数=\"７２\"\r\n半角カナ変換フラグ=\"1\"\r\n禁則処理フラグ=\"1\"\r\n"
              u"引用継続フラグ=\"1\"\r\n段落整形フラグ=\"1\"\r\nぶら下げフラグ=\"1\"\r\n",
              {"▶ ", 72, 1, 1, 1, 1, 1}},
    Utf16Case{"a quote mark beyond U+FFFF", u"引用符=\"😀 \"", {"😀 "}},
    Utf16Case{"a lone surrogate leaves the quote mark out", u"引用符=\"> \"\n引用符=\"\xD83D> \"\n１行桁数=\"5\"",
              {"> ", 5}, {{Kind::kQuoteMarkNotUtf8, 2, kUtf8}}},
    Utf16Case{"CR line ends", u"引用符=\"> \"\r１行桁数=\"20\"\r", {"> ", 20}}));

// A last byte alone is half a unit, which reads as no character.
TEST(ReadSettingsFile, AUtf16FileCutInsideAUnitEndsWithNoCharacter) {
  // The added byte makes the file length odd, right after a quote mark that has not been closed.
  const Read read = ReadFile(Utf16File(u"１行桁数=\"5\"\n引用符=\"a", true) + "\x01");
  ExpectSettings(read.settings, {"", 5});
  // The half unit brings no note of its own: the only one is for the missing closing quote, and
  // the width line before it has been applied.
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes.front().kind, Kind::kUnclosedValue);
}

// The byte-order mark decides: UTF-8 keys behind a UTF-16 mark are no text
// of that file.
TEST(ReadSettingsFile, TellsWhichByteOrderMarkTheFileBegins) {
  // The same key line stands behind different marks, in Shift-JIS where there is no mark, so the
  // mark alone decides how the bytes are read.
  const std::pair<std::string, ByteOrderMark> cases[] = {
      {kWidth + "=\"5\"", ByteOrderMark::kNone},
      {"\xEF\xBB\xBF" + kUtf8Width + "=\"5\"", ByteOrderMark::kUtf8},
      {"\xFF\xFE" + kUtf8Width + "=\"5\"", ByteOrderMark::kUtf16Le},
      {"\xFE\xFF" + kUtf8Width + "=\"5\"", ByteOrderMark::kUtf16Be}};
  for (const auto& [contents, mark] : cases) {
    const Read read = ReadFile(contents);
    EXPECT_EQ(read.reading.byteOrderMark, mark);
    // Behind a UTF-16 mark the key's bytes pair up into other characters, no key matches, and the
    // width stays at its default of -1.
    EXPECT_EQ(read.settings.lineWidth, mark == ByteOrderMark::kUtf16Le || mark == ByteOrderMark::kUtf16Be ? -1 : 5);
  }
}

// The line that set the quote mark in force, for a platform that checks the
// quote mark against its code page and names the line.
TEST(ReadSettingsFile, TellsTheLineOfTheQuoteMarkInForce) {
  // The last line that did set the quote mark counts: 3 where a second mark replaces the first,
  // but 1 where the second is one byte too long and is left out. 0 means that no line set it,
  // which works because lines count from 1.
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
    EXPECT_EQ(ReadSettingsFile(settings, file.get()).quoteMarkLine, line);
  }
}

TEST(ReadSettingsFile, AFileOverItsLimitOrUnreadableLeavesTheDefaults) {
  const test::TempDir dir;
  const std::string contents = kWidth + "=\"5\"\n; and a remark";
  const std::string path = dir.Write("Zanfo.ini", contents).string();
  // A limit equal to the file's size still fits, and one byte less does not. The key line lies
  // within both limits, so the second round shows that a file too large is dropped as a whole and
  // not applied up to the limit.
  for (const std::size_t limit : {contents.size(), contents.size() - 1}) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    QuoteSettings settings;
    // The notes may be null when nobody listens; it has to be given here only to reach the limit
    // after it.
    const SettingsFileReading reading = ReadSettingsFile(settings, file.get(), nullptr, limit);
    const bool fits = limit == contents.size();
    EXPECT_EQ(reading.result, fits ? SettingsFileReading::Result::kRead : SettingsFileReading::Result::kTooLarge);
    EXPECT_EQ(settings.lineWidth, fits ? 5 : -1);
  }
  // A stream open only for writing fails every read.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> writeOnly(std::fopen(path.c_str(), "ab"), std::fclose);
  // Append mode leaves the contents on disk, so the error comes from the failing read and not from
  // an empty file. It has to be told apart from the end of a file, which would count as kRead.
  QuoteSettings settings;
  EXPECT_EQ(ReadSettingsFile(settings, writeOnly.get()).result, SettingsFileReading::Result::kReadError);
}

// A settings file written in UTF-8 has its keys in UTF-8.
TEST(ReadSettingsFile, ReadsEveryKeyInUtf8) {
  const test::TempDir dir;
  // The byte-order mark stands directly before the first key, which must match all the same. The
  // 257 on the last line is cut to its low 8 bits, so the flag is expected as 1.
  const std::filesystem::path path = dir.Write(
      "Zanfo.ini", "\xEF\xBB\xBF引用符=\"▶ \"\n１行桁数=\"72\"\n半角カナ変換フラグ=\"1\"\n禁則処理フラグ=\"1\"\n"
                   "引用継続フラグ=\"257\"\n");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  QuoteSettings settings;
  static_cast<void>(ReadSettingsFile(settings, file.get()));
  ExpectSettings(settings, {"▶ ", 72, 1, 1, 1});
}

// The caller opens the file and closes it again: reading leaves it open.
TEST(ReadSettingsFile, ReadsAFileTheCallerOpened) {
  const test::TempDir dir;
  const std::filesystem::path path = dir.Write("Zanfo.ini", kWidth + "=\"7\"\n");
  // A plain pointer, since the test itself closes the stream at the end and looks at the result.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // Stops the test before a null stream could reach the reader or fclose.
  ASSERT_NE(file, nullptr);
  QuoteSettings settings;
  static_cast<void>(ReadSettingsFile(settings, file));
  ExpectSettings(settings, {"", 7});
  // The one close of this stream: a reader that closed it as well would make this a second close,
  // which C leaves undefined.
  EXPECT_EQ(std::fclose(file), 0);
}

}  // namespace
}  // namespace zanfo
