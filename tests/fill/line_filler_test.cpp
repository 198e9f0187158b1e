// Lines filled by the line-breaking rules and with their quote marks carried
// on, in every form of text: UTF-8, UTF-16 and the bytes of code page 932,
// fed whole and cut anywhere.
#include "core/fill/line_filler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/unicode_engine.h"
#include "core/unicode/utf.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "support/bytes.h"
#include "support/hex.h"
#include "support/unicode_quoting.h"
#include "fill/filled_lines.h"

namespace zanfo {
namespace {

using test::SameBytes;
using test::UnicodeSettings;

using test::FillCase;
using test::FilledLines;
using test::kBoth;
using test::kContinuation;
using test::kLinux;
using test::kRules;
using test::Fill;

// At width 72 the exact cut falls inside "somewhere": "wrapping" ends at column 65 and "somewhere"
// would end at 75.
const std::string kEnglish = "This is a long English sentence that will certainly need wrapping somewhere in the middle.";
// The text up to "ＵＲＬは" is 35 wide characters, 70 columns, so an exact cut at 72 takes "ht" from
// the URL, while the rules break before it.
const std::string kJapanese =
    "「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはhttps://example.com/a/very/long/path/here です。";
// The line is 74 columns with its own marks counted, so at width 72 just "th" is left over for an
// exact cut.
const std::string kQuoted = "> > Already quoted text that is also quite long and will wrap at the width";
const std::string kExample = kEnglish + "\r\n" + kJapanese + "\r\n" + kQuoted;

// The width counts the text and the marks already in it, but not the "> " put in front: the first
// line cut exactly is 72 columns after that mark. The four key settings share one text, so their
// differences show what each key does: the rules move the break from "somewh" back to the space
// after "wrapping", and the continuation repeats the text's own "> > " before the wrapped rest of
// the last line.
INSTANTIATE_TEST_SUITE_P(TheExample, FilledLines, testing::Values(
    FillCase{"both keys", Fill(72, kBoth), kExample,
             "> This is a long English sentence that will certainly need wrapping\r\n"
             "> somewhere in the middle.\r\n"
             "> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬは\r\n"
             "> https://example.com/a/very/long/path/here です。\r\n"
             "> > > Already quoted text that is also quite long and will wrap at the\r\n"
             "> > > width"},
    FillCase{"the line-breaking rules alone", Fill(72, kRules), kExample,
             "> This is a long English sentence that will certainly need wrapping\r\n"
             "> somewhere in the middle.\r\n"
             "> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬは\r\n"
             "> https://example.com/a/very/long/path/here です。\r\n"
             "> > > Already quoted text that is also quite long and will wrap at the\r\n"
             "> width"},
    FillCase{"the quote continuation alone", Fill(72, kContinuation), kExample,
             "> This is a long English sentence that will certainly need wrapping somewh\r\n"
             "> ere in the middle.\r\n"
             "> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはht\r\n"
             "> tps://example.com/a/very/long/path/here です。\r\n"
             "> > > Already quoted text that is also quite long and will wrap at the wid\r\n"
             "> > > th"},
    FillCase{"neither key: the byte wrap", Fill(72, 0), kExample,
             "> This is a long English sentence that will certainly need wrapping somewh\r\n"
             "> ere in the middle.\r\n"
             "> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはht\r\n"
             "> tps://example.com/a/very/long/path/here です。\r\n"
             "> > > Already quoted text that is also quite long and will wrap at the wid\r\n"
             "> th"},
    FillCase{"no width: nothing is wrapped", Fill(-1, kBoth), kQuoted, "> " + kQuoted}));

// A break that the rules forbid moves back, not forward: at width 10 "あいうえお" fits exactly, but ー
// would start the next line, so お goes down with it and the first line ends at 8 columns. Where
// there is no earlier break the line runs past the width instead, as with "「」", 4 columns at width
// 3. Marks leave less room: "> > > > " takes 8 of 9 columns, and "abc" still stands whole after
// it, while at width 6 the marks alone are too wide and the line is not wrapped.
INSTANTIATE_TEST_SUITE_P(Edges, FilledLines, testing::Values(
    FillCase{"a word longer than the width stands alone, whole", Fill(10, kBoth), "ab cdefghijklmnop qr",
             "> ab\r\n> cdefghijklmnop\r\n> qr"},
    FillCase{"a URL breaks only after its slashes", Fill(20, kBoth), "see https://example.com/a/very/long/path here",
             "> see https://\r\n> example.com/a/very/\r\n> long/path here"},
    FillCase{"a URL longer than the width", Fill(10, kBoth), "https://example.com/abcdefghijkl",
             "> https://\r\n> example.com/\r\n> abcdefghijkl"},
    FillCase{"a line of only 「」", Fill(6, kBoth), "「」「」「」「」", "> 「」\r\n> 「」\r\n> 「」\r\n> 「」"},
    FillCase{"「」 wider than the width stays whole", Fill(3, kBoth), "「」", "> 「」"},
    FillCase{"ー and small kana never start a line", Fill(10, kBoth), "あいうえおーかきくけっこ",
             "> あいうえ\r\n> おーかきく\r\n> けっこ"},
    FillCase{"。 and 」 never start a line", Fill(8, kBoth), "あいう」。え", "> あい\r\n> う」。え"},
    FillCase{"「 never ends a line", Fill(8, kBoth), "あいう「え」", "> あいう\r\n> 「え」"},
    FillCase{"marks as wide as the width leave the line as it is", Fill(6, kBoth), "> > > > abc def",
             "> > > > > abc def"},
    FillCase{"marks narrower than the width", Fill(9, kBoth), "> > > > abc def", "> > > > > abc\r\n> > > > > def"},
    FillCase{"an emoji ZWJ family at the break", Fill(6, kBoth), "abcde👨‍👩‍👧 fg",
             "> abcde\r\n> 👨‍👩‍👧 fg"},
    FillCase{"an emoji ZWJ family, character by character", Fill(6, kContinuation), "> abc👨‍👩‍👧",
             "> > abc\r\n> > 👨‍👩‍👧"},
    FillCase{"a CJ character after a foreign cluster", Fill(4, kBoth), "ab😀ー", "> ab\r\n> 😀ー"},
    FillCase{"a CJ character after a foreign cluster, in Hangul", Fill(4, kBoth), "ab한ー", "> ab\r\n> 한ー"},
    FillCase{"spaces where a line breaks are not written", Fill(5, kBoth), "abc    def", "> abc\r\n> def"},
    FillCase{"spaces before the text's own line end stay", Fill(5, kBoth), "abc  \r\ndef", "> abc  \r\n> def"},
    FillCase{"a line that fits is left alone", Fill(72, kBoth), "> > short\r\nline", "> > > short\r\n> line"}));

// After a line end, a line of characters that are each a cluster of their
// own is filled whole, with the line breaker asked only around its breaks;
// cut anywhere, the same lines go cluster by cluster.
INSTANTIATE_TEST_SUITE_P(WholeLines, FilledLines, testing::Values(
    FillCase{"words past the width", Fill(20, kBoth), "x\r\nThis is a long English sentence that needs wrapping",
             "> x\r\n> This is a long\r\n> English sentence\r\n> that needs wrapping"},
    FillCase{"ー and small kana never start a line", Fill(10, kRules), "x\r\nあいうえおーかきくけっこ",
             "> x\r\n> あいうえ\r\n> おーかきく\r\n> けっこ"},
    FillCase{"。 hangs past the width", Fill(10, kRules | test::kHanging), "x\r\nあいうえお。かきくけこ",
             "> x\r\n> あいうえお。\r\n> かきくけこ"},
    FillCase{"。 without hanging", Fill(10, kRules), "x\r\nあいうえお。かきくけこ",
             "> x\r\n> あいうえ\r\n> お。かきく\r\n> けこ"},
    FillCase{"a break far back from the width", Fill(12, kRules), "x\r\nab cdefghijklm",
             "> x\r\n> ab\r\n> cdefghijklm"},
    FillCase{"a URL breaks only after its slashes", Fill(20, kBoth),
             "x\r\nsee https://example.com/a/very/long/path here",
             "> x\r\n> see https://\r\n> example.com/a/very/\r\n> long/path here"},
    FillCase{"no break before , after a space in plain words", Fill(8, kBoth), "x\r\nabc def ,ghi jkl",
             "> x\r\n> abc\r\n> def ,ghi\r\n> jkl"},
    FillCase{"numbers and punctuation keep to their words", Fill(9, kBoth), "x\r\nit was 1,500.25 in all",
             "> x\r\n> it was\r\n> 1,500.25\r\n> in all"},
    FillCase{"a word longer than the width", Fill(10, kBoth), "x\r\nab cdefghijklmnop qr",
             "> x\r\n> ab\r\n> cdefghijklmnop\r\n> qr"},
    FillCase{"spaces at a break go, before the line end they stay", Fill(5, kBoth), "x\r\nabc    def  \r\ny",
             "> x\r\n> abc\r\n> def  \r\n> y"},
    FillCase{"a space between Japanese and words stays where the line breaks", Fill(6, kRules),
             "x\r\nあいう abc", "> x\r\n> あいう \r\n> abc"},
    FillCase{"English and Japanese", Fill(16, kBoth), "x\r\nZanfoは、quoteの道具です。",
             "> x\r\n> Zanfoは、quoteの\r\n> 道具です。"},
    FillCase{"a bullet keeps its hang", Fill(12, kBoth), "x\r\n- one two three four",
             "> x\r\n> - one two\r\n>   three four"},
    FillCase{"half-width kana converted first", [] {
               // Conversion changes the widths the filler sees: the five pairs from ｶﾞ to ｺﾞ
               // become five wide kana, exactly 10 columns, and ｱｲｳｯ grows from 4 columns to 8 on
               // the next line.
               UnicodeSettings settings = Fill(10, kRules);
               settings.kanaFlag = 1;
               return settings;
             }(), "x\r\nｶﾞｷﾞｸﾞｹﾞｺﾞｱｲｳｯ", "> x\r\n> ガギグゲゴ\r\n> アイウッ"}));

// The repeated marks use up part of the width: "  | >>" is 6 columns, so width 8 leaves two
// letters a line. Tab stops are counted with the quote mark in front: after "> >" the tab goes
// from column 3 to 8, which makes the text's own prefix 6 columns and leaves six letters of width
// 12. A quote mark of several characters has to match whole, so in "=x=>abcdef" nothing is
// repeated and the line is cut every 4 columns.
INSTANTIATE_TEST_SUITE_P(Marks, FilledLines, testing::Values(
    FillCase{"blanks, bars and marks without spaces", Fill(8, kContinuation), "  | >>abcdefgh",
             ">   | >>ab\r\n>   | >>cd\r\n>   | >>ef\r\n>   | >>gh"},
    FillCase{"a tab after a mark reaches the next tab stop", Fill(12, kContinuation), ">\tabcdefgh",
             "> >\tabcdef\r\n> >\tgh"},
    FillCase{"the full-width mark", Fill(6, kBoth), "＞ ab cd", "> ＞ ab\r\n> ＞ cd"},
    FillCase{"the configured quote mark is a mark too", Fill(10, kContinuation, "》"), "》》 abcdefghij",
             "》》》 abcde\r\n》》》 fghij"},
    FillCase{"a quote mark of several characters", Fill(8, kContinuation, "=>"), "=> => abcdefghij",
             "=>=> => ab\r\n=>=> => cd\r\n=>=> => ef\r\n=>=> => gh\r\n=>=> => ij"},
    FillCase{"a quote mark that does not come whole is no mark", Fill(4, kContinuation, "=>"), "=x=>abcdef",
             "=>=x=>\r\n=>abcd\r\n=>ef"},
    FillCase{"indentation without marks is repeated", Fill(4, kContinuation), "  abcdef",
             ">   ab\r\n>   cd\r\n>   ef"},
    FillCase{"a line of marks alone", Fill(2, kContinuation), "> > >\r\nab", "> > > >\r\n> ab"},
    FillCase{"each line has marks of its own", Fill(6, kContinuation), "> abcdefgh\r\n| abcdefgh\r\nabcdefgh",
             "> > abcd\r\n> > efgh\r\n> | abcd\r\n> | efgh\r\n> abcdef\r\n> gh"},
    FillCase{"marks without the rules: single characters, never split", Fill(4, kContinuation), "> ｶﾞｷﾞ",
             "> > ｶﾞ\r\n> > ｷﾞ"},
    FillCase{"a break ends its line as the last line end did", Fill(6, kBoth, "> ", kLinux),
             "> ab cd ef\nab cd ef gh", "> > ab\n> > cd\n> > ef\n> ab cd\n> ef gh"}));

// The code page's bytes as the byte run of the clipboard takes them.
struct ByteCase {
  const char* what;
  // The quote mark in here goes to the byte run as it stands, so it has to be in the code page's
  // bytes; "> " is the same in both.
  UnicodeSettings settings;
  // Raw bytes, not UTF-8, because some cases hold bytes that stand for no character and could not
  // be converted from a text.
  std::string bytes;
  std::string filled;
};

void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.what; }

class FilledBytes : public testing::TestWithParam<ByteCase> {
 protected:
  posix::IconvCodePage codePage_{932, "CP932"};
};

// The input goes in uncut, through the byte run and then through the widened one, and both have to
// give the same bytes. EXPECT lets the second run report even when the first has failed.
TEST_P(FilledBytes, KeepTheirBytes) {
  EXPECT_TRUE(SameBytes(GetParam().filled, test::QuoteBytes(GetParam().bytes, GetParam().settings, codePage_)));
  EXPECT_TRUE(
      SameBytes(GetParam().filled, test::QuoteWidenedBytes(GetParam().bytes, GetParam().settings, codePage_)));
}

// Works on its own copy, so it can wrap a call to Fill inside a table of cases.
UnicodeSettings WithKana(UnicodeSettings settings) {
  settings.kanaFlag = 1;
  return settings;
}

// Widths here are in columns, one for a lone byte and two for a lead byte with its trail byte: the
// ten bytes of half-width kana become five wide ones, which fill width 4 as two, two and one. In
// "> ab" followed by a lead byte, the mark and the letters already take 4 columns, so the lead
// byte moves to a line of its own. The strings with a NUL give their length, 7 and 12, since a
// string built from the literal alone would end at the NUL.
INSTANTIATE_TEST_SUITE_P(CodePage932, FilledBytes, testing::Values(
    // ガギグゲゴ from ｶﾞｷﾞｸﾞｹﾞｺﾞ.
    ByteCase{"kana are converted before the lines are filled", WithKana(Fill(4, kBoth)),
             "\xB6\xDE\xB7\xDE\xB8\xDE\xB9\xDE\xBA\xDE", "> \x83\x4B\x83\x4D\r\n> \x83\x4F\x83\x51\r\n> \x83\x53"},
    // CR LF ends a line wherever it stands, after a lead byte too, as the
    // byte run's quoting finds it.
    ByteCase{"a lead byte before CR LF", Fill(3, kBoth), "ab \x83\r\ncd", "> ab\r\n> \x83\r\n> cd"},
    ByteCase{"bytes that stand for no character keep their width", Fill(3, kContinuation), "> \x80\xA0\xFD\xFE",
             "> > \x80\r\n> > \xA0\r\n> > \xFD\r\n> > \xFE"},
    ByteCase{"a lead byte at the end stands alone", Fill(4, kContinuation), "> ab\x83", "> > ab\r\n> > \x83"},
    ByteCase{"a NUL is a character like any other", Fill(4, kBoth), std::string("ab cd\0e", 7),
             std::string("> ab\r\n> cd\0e", 12)}));

// Without marks or rules a line is wrapped at the exact width, as the byte
// run wraps it: whatever the bytes, a lead byte at the end, lone CR and LF,
// bytes that stand for no character and kana among them. (Only a lead byte
// before CR LF sets the two apart: the byte run's quoting alone takes its
// CR LF for a line end.)
TEST(FilledBytesWithoutMarks, WrapAsTheByteRunDoes) {
  posix::IconvCodePage codePage(932, "CP932");
  // Nothing here begins a mark: no '>', '|', blank, nor lead byte 0x81 of ＞.
  const std::string pool[] = {"a",  "Z",          "1",          "\r\n", "\r",   "\n",   "\x83\x4A", "\x82\xA0",
                              "\x88\x9F", "\xB6", "\xDE", "\x80", "\xA0", "\xFD", "\x83\x7F", "\x90\x0A"};
  // The fixed seed repeats the same texts from run to run with the same standard library, so a
  // failing round can be reproduced.
  std::mt19937 random(932);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    // Zero pieces are possible, so the empty text is tried too.
    for (int length = std::uniform_int_distribution(0, 30)(random); length > 0; --length) {
      bytes += pool[std::uniform_int_distribution<std::size_t>(0, std::size(pool) - 1)(random)];
    }
    // A lone lead byte is added just here, at the very end. In the pool it could come before a CR
    // LF, where the two ways of wrapping differ and the comparison would fail.
    if (round % 3 == 0) bytes += '\x83';
    // Width 1 is narrower than a two-byte character, so the wide character that fits no line is
    // covered as well.
    const int width = std::uniform_int_distribution(1, 8)(random);
    // Kana conversion alternates by round while the lead byte comes every third, so six rounds go
    // through all their combinations.
    const auto kana = static_cast<std::uint8_t>(round % 2);
    // With no keys this is the plain wrap, which serves as the expected result.
    UnicodeSettings wrapped = Fill(width, 0);
    wrapped.kanaFlag = kana;
    // The continuation key alone brings in the filler without the breaking rules. As no line
    // begins with a mark, there is nothing to repeat, and the output has to equal the plain wrap.
    UnicodeSettings filled = Fill(width, kContinuation);
    filled.kanaFlag = kana;
    const std::string expected = test::QuoteBytes(bytes, wrapped, codePage);
    ASSERT_TRUE(SameBytes(expected, test::QuoteBytes(bytes, filled, codePage)))
        << "width " << width << ", kana " << int{kana} << ", text " << test::Hex(bytes);
    // The widened run is held to the byte run's plain wrap, not to a widened one, so the two forms
    // are compared with each other too.
    ASSERT_TRUE(SameBytes(expected, test::QuoteWidenedBytes(bytes, filled, codePage)))
        << "widened, width " << width << ", kana " << int{kana} << ", text " << test::Hex(bytes);
  }
}

// A sink that remembers how much it has been given.
class CountingSink final : public Sink<char> {
 public:
  // Keeps the count and drops the bytes, so a run of a million bytes needs no store for its
  // output.
  void Put(std::string_view piece) noexcept override { length += piece.size(); }
  // Counts all output, quote marks and added line ends included, and so may exceed the input.
  std::size_t length = 0;
};

// What the filler holds back stays within the room it holds a line in, and
// the engine's buffer, however long a word or a line of marks: the rest is
// written as it comes.
TEST(LineFiller, HoldsBackOnlyWhatADecisionNeeds) {
  posix::IconvCodePage codePage(932, "CP932");
  CodePageMap map(codePage);
  // The room allowed for the engine's own buffer, in bytes. It is a number of this test, so an
  // engine that buffers more needs it raised here.
  constexpr std::size_t kEngineBuffer = 16384;
  struct Long {
    const char* what;
    // Put once, before the repeated character. "ab " offers a break ahead of the endless word; an
    // empty start offers none.
    std::string start;
    char repeated;
  };
  // Each line gives a reason to wait for more: a word whose end would settle the break, or marks
  // and blanks that might still be part of the line's prefix.
  for (const Long& line : {Long{"a word after a word", "ab ", 'x'}, Long{"a word alone", "", 'x'},
                           Long{"marks", "", '>'}, Long{"blanks", "", ' '}}) {
    for (const int keys : {kRules, kContinuation, kBoth}) {
      // Width 10 is passed within the first piece, so nearly the whole run takes place beyond the
      // width.
      const EngineSettings settings = DecideEngineSettings(test::ToQuoteSettings(Fill(10, keys)));
      CountingSink sink;
      UnicodeEngine<unicode::Utf8> engine(settings, "> ", {}, map, sink);
      engine.Put(line.start);
      // Input bytes so far, the start included, to set against what the sink has received.
      std::size_t put = line.start.size();
      const std::string piece(1000, line.repeated);
      // A thousand pieces of 1000 bytes make a million, some 61 times the buffer, so holding text
      // back in proportion to the input cannot pass.
      for (int round = 0; round < 1000; ++round) {
        engine.Put(piece);
        put += piece.size();
        // Written as a sum because the sink may hold more than was put in, and an unsigned
        // difference would then wrap round. Checking after each piece catches text that is held
        // for a while and written later.
        ASSERT_GE(sink.length + kEngineBuffer + fill::HeldLine<char>::kUnits, put)
            << line.what << ", keys " << keys << ", round " << round;
      }
      // Comes after the last check, so what is written at the end cannot make up for text held
      // back too long.
      engine.Finish();
    }
  }
}

}  // namespace
}  // namespace zanfo
