/*
 * Tests where LineBreaker lets a line break, under the plain Unicode rules and under the strict
 * Japanese tailoring. Most tests write the expected result as a text with bars, strip the bars,
 * run the breaker over the rest and compare the two markings. The last three feed the breaker by
 * hand, because they check what the markings do not show: mandatory breaks, the positions
 * reported, and decisions put off until a later character or Finish.
 */
#include "core/unicode/line_break.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unicode/marked_text.h"
#include "unicode/ucd_file.h"

namespace zanfo::unicode {
namespace {

using Rules = LineBreakRules;

TEST(LineBreaker, PassesLineBreakTestTxt) {
  constexpr std::string_view kName = "auxiliary/LineBreakTest.txt";
  const std::optional<int> cases =
      test::ForEachCase(kName, [](const std::optional<test::MarkedText>& expected, const std::string& where) {
        ASSERT_TRUE(expected) << where << " is unreadable";
        const test::LineBreakMarks marks = test::MarkWithLineBreaker(expected->text, Rules::kUnicode);
        EXPECT_EQ(ToString(marks.marked), ToString(*expected)) << where;
        // Checked apart from the marks, since the breaks can be right while the helper still has a
        // complaint about how the breaker announced them.
        EXPECT_EQ(marks.brokenPromise, "") << where;
      });
  if (!cases) GTEST_SKIP() << test::NoUcdFile(kName);
  EXPECT_GT(*cases, 0) << kName << " holds no cases";
}

// A text with a | wherever a line may break inside it.
void ExpectOpportunities(std::u32string_view bars, Rules rules, std::string_view why) {
  // The expected text supplies the input too: FromBars separates the characters from the bars, and
  // only the characters reach the breaker.
  const std::optional<test::MarkedText> expected = test::FromBars(bars);
  ASSERT_TRUE(expected) << why;
  const test::LineBreakMarks marks = test::MarkWithLineBreaker(expected->text, rules);
  EXPECT_EQ(ToBars(marks.marked), ToBars(*expected)) << why;
  EXPECT_EQ(marks.brokenPromise, "") << why;
}

struct Case {
  std::u32string_view bars;
  std::string_view why;
};

// What the users of a Japanese mail program see of the rules.
TEST(LineBreaker, KeepsWordsNumbersAndPunctuationTogether) {
  const Case cases[] = {
      {U"https://|example.com/|path/|to?|q=1&r=2", "a URL breaks after a / and a ?, never inside a word"},
      {U"see |www.example.co.jp/|a-|b", "after a hyphen"},
      {U"彼|は|「は|い」|と|言っ|た。", "「 never ends a line; 」 and 。 never start one"},
      {U"『本』、|（注）。", "nor do 『 and （, or 』、）。"},
      {U"ちょっ|と|待っ|て、|コー|ヒー|を。", "small kana and ー never start a line"},
      {U"ｶﾞ|ｷﾞｯ|ｸｰ|ﾎﾟ", "nor do their half-width forms and sound marks"},
      {U"東|京・|大|阪", "・ never starts a line"},
      {U"本|当？|は|い！", "nor do ？ and ！"},
      {U"-1,234.56%|が", "a number with its sign and percent sign stays whole"},
      {U"価|格|は|$100|で|す", "and with its currency sign"},
      {U"¥1,000 |(-5) |$(5)", "and in brackets"},
      {U"Hello, |world! |It's |12:30.", "English breaks after spaces"},
      {U"👍🏽|👨‍👩‍👧|🇯🇵|🇺🇸|😀", "emoji with modifiers, ZWJ sequences and flags stay whole"},
      {U"e\u0301t\u00E9 |\u0301a", "a combining mark stays with its letter, but not with a space"},
  };
  for (const Case& c : cases) ExpectOpportunities(c.bars, Rules::kStrictJapanese, c.why);
}

// One text with two sets of bars. The characters of both fields must be the same, or the rows
// would not compare the rules.
struct Departure {
  std::u32string_view unicode;
  std::u32string_view strictJapanese;
  std::string_view why;
};

// Where the strict Japanese tailoring breaks otherwise than UAX #14.
TEST(LineBreaker, StrictJapaneseDepartsFromUnicodeWhereIcuDoes) {
  // In "x .5" the plain rules break after the '.', which strands it at the end of the line; the
  // tailoring moves the break before it, so that .5 stays whole.
  const Departure departures[] = {
      {U"彼|は“は|い”と", U"彼|は|“は|い”|と", "“ and ” are brackets"},
      {U"x .|5", U"x |.5", "a number may begin with its separator"},
      {U"-.|5 |$|(.|5)", U"-.5 |$(.5)", "also after a sign or in brackets"},
      {U"a |-|v", U"a |-v", "a hyphen that begins a word stays with it"},
      {U"a |\u2010|v |a\u2010|v", U"a |\u2010v |a\u2010|v", "and U+2010 (‐) too, but only at the beginning"},
  };
  for (const Departure& departure : departures) {
    ExpectOpportunities(departure.unicode, Rules::kUnicode, departure.why);
    ExpectOpportunities(departure.strictJapanese, Rules::kStrictJapanese, departure.why);
  }
}

// Where the strict Japanese tailoring breaks otherwise than ICU, so that
// quoted mail reads well: a path after a space, what may not begin a line
// after a space, and quotation marks beside East Asian text (LB19a).
TEST(LineBreaker, StrictJapaneseTailorsPathsNonstartersAndQuotationMarks) {
  // Some rows are equal in both columns on purpose: they mark where a tailoring stops. "see /etc"
  // gains a break before the '/', but "a / b" does not, because a space follows that '/', nor does
  // "(/c", where no space precedes it.
  const Departure departures[] = {
      {U"see /|etc/|hosts /|srv", U"see |/|etc/|hosts |/|srv", "a path may begin a line after a space"},
      {U"a / |b |a/|b |(/|c)", U"a / |b |a/|b |(/|c)", "no other '/' does"},
      {U"(title |っ|て|何？) |こ |ー|ヒー", U"(title っ|て|何？) |こ ー|ヒー", "small kana and ー never begin a line"},
      {U"あ|い|う|え‘か|き’で|す", U"あ|い|う|え|‘か|き’|で|す", "‘ ’ between East Asian characters"},
      {U"Lorem |‘ipsum’ |dolor |あ‘b’い", U"Lorem |‘ipsum’ |dolor |あ‘b’い", "and next to other text"},
      {U"ま|す。\"/|etc/|init.d/|x\"を", U"ま|す。|\"/|etc/|init.d/|x\"|を", "\" opens and closes other text"},
      {U"\"Hello,\" |he |said |は\"は|い\"と", U"\"Hello,\" |he |said |は\"は|い\"と", "and stays put elsewhere"},
      {U"ま|す。\"", U"ま|す。\"", "with nothing after it"},
  };
  for (const Departure& departure : departures) {
    ExpectOpportunities(departure.unicode, Rules::kUnicode, departure.why);
    ExpectOpportunities(departure.strictJapanese, Rules::kStrictJapanese, departure.why);
  }
}

TEST(LineBreaker, MarksLineEndsMandatory) {
  // A break is reported at the position of the character after it. The \r and \n at 3 and 4 make
  // one line end, so there is a break at 5 and none at 4. The space at 12 gives the only optional
  // one, at 13.
  const std::u32string text = U"a\nb\r\nc\rd\u2028e\u0085f g\u000Bh";
  LineBreaker breaker(Rules::kStrictJapanese);
  std::vector<BreakOpportunity> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // One call may return no opportunity or several, since a character can settle an earlier
    // position besides its own.
    for (const BreakOpportunity& at : breaker.Feed(i, text[i])) found.push_back(at);
  }
  for (const BreakOpportunity& at : breaker.Finish()) found.push_back(at);
  const std::vector<BreakOpportunity> expected = {{2, true}, {5, true}, {7, true},  {9, true},
                                                  {11, true}, {13, false}, {15, true}};
  EXPECT_EQ(found, expected);
}

// "$(" may end a line unless a number follows the bracket, which the
// breaker cannot know before it sees what follows the bracket's marks.
TEST(LineBreaker, WaitsForTheCharacterAfterABracketAfterACurrencySign) {
  // Positions as byte offsets of UTF-8: the breaker keeps what it is given.
  LineBreaker breaker(Rules::kStrictJapanese);
  EXPECT_TRUE(breaker.Feed(10, U'$').empty());
  EXPECT_TRUE(breaker.Feed(11, U'(').empty());
  // The position of the '(' : whether a line may break before it is still open.
  EXPECT_EQ(breaker.undecided(), 11u);
  // Each mark takes two bytes in UTF-8, so the hundred of them fill positions 12 to 211 and the
  // '5' comes at 212. However many marks follow the bracket, the open position remains 11.
  for (std::size_t mark = 0; mark < 100; ++mark) {
    EXPECT_TRUE(breaker.Feed(12 + 2 * mark, 0x0301).empty());
    ASSERT_EQ(breaker.undecided(), 11u);
  }
  EXPECT_TRUE(breaker.Feed(212, U'5').empty());
  // The digit settles the question against a break, so nothing is returned and nothing is left
  // waiting.
  EXPECT_EQ(breaker.undecided(), std::nullopt);
  EXPECT_TRUE(breaker.Finish().empty());

  // The same breaker takes both texts, which works because Finish has reset it, and positions
  // start again at 0.
  for (const auto& [next, breaksBeforeBracket] : {std::pair{U'a', true}, std::pair{U'5', false}}) {
    EXPECT_TRUE(breaker.Feed(0, U'$').empty());
    EXPECT_TRUE(breaker.Feed(1, U'(').empty());
    const BreakOpportunities found = breaker.Feed(2, next);
    ASSERT_EQ(found.size(), breaksBeforeBracket ? 1u : 0u) << static_cast<char>(next);
    if (breaksBeforeBracket) {
      // The break lies at 1 although the character just fed is at 2: an opportunity may be
      // reported after the breaker has moved past it.
      EXPECT_EQ(*found.begin(), (BreakOpportunity{1, false}));
    }
    EXPECT_EQ(breaker.undecided(), std::nullopt);
    EXPECT_TRUE(breaker.Finish().empty());
  }
}

TEST(LineBreaker, FinishDecidesWhatWaitsAndStartsANewText) {
  LineBreaker breaker(Rules::kStrictJapanese);
  (void)breaker.Feed(0, U'$');
  (void)breaker.Feed(1, U'(');
  const BreakOpportunities atEnd = breaker.Finish();
  // No number can follow at the end of the text, so the break before the '(' is granted.
  ASSERT_EQ(atEnd.size(), 1u);
  EXPECT_EQ(*atEnd.begin(), (BreakOpportunity{1, false}));
  EXPECT_EQ(breaker.undecided(), std::nullopt);
  // A new text: no break before its first character, and nothing of "$(".
  EXPECT_TRUE(breaker.Feed(0, U'5').empty());
  EXPECT_TRUE(breaker.Feed(1, U'a').empty());

  (void)breaker.Finish();
  (void)breaker.Feed(0, U'x');
  (void)breaker.Feed(1, U' ');
  (void)breaker.Feed(2, U'.');
  // After a space the '.' could begin a number such as .5, so the break before it waits for the
  // next character. Here the end of the text decides against the break, whereas it decided for it
  // after "$(".
  EXPECT_EQ(breaker.undecided(), 2u);
  EXPECT_TRUE(breaker.Finish().empty()) << "a '.' that no digit follows never begins a line";
}

}  // namespace
}  // namespace zanfo::unicode
