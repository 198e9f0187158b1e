/*
 * Compares the boundaries that GraphemeBreaker finds with texts in the notation of the Unicode
 * test files, where ÷ marks a break and × its absence. The expected marks are parsed, the bare
 * text is run through the breaker, and both results are compared as strings, so a failure shows
 * the two markings side by side.
 */
#include "core/unicode/grapheme_break.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "unicode/marked_text.h"
#include "unicode/ucd_file.h"

namespace zanfo::unicode {
namespace {

TEST(GraphemeBreaker, PassesGraphemeBreakTestTxt) {
  constexpr std::string_view kName = "auxiliary/GraphemeBreakTest.txt";
  const std::optional<int> cases =
      test::ForEachCase(kName, [](const std::optional<test::MarkedText>& expected, const std::string& where) {
        // ASSERT returns from the lambda alone, so an unreadable case does not keep the later ones
        // from running.
        ASSERT_TRUE(expected) << where << " is unreadable";
        EXPECT_EQ(ToString(test::MarkWithGraphemeBreaker(expected->text)), ToString(*expected)) << where;
      });
  if (!cases) GTEST_SKIP() << test::NoUcdFile(kName);
  // Without this, a file from which no case was read would pass.
  EXPECT_GT(*cases, 0) << kName << " holds no cases";
}

struct Regression {
  std::string_view marked;
  std::string_view why;
};

// Cases that GraphemeBreakTest.txt lacks, on what the breaker must remember
// of the characters before, and what it must forget.
TEST(GraphemeBreaker, RemembersOnlyWhatTheRulesLookBackAt) {
  // In the run of regional indicators, the second joins the first and the third starts a new pair,
  // so the breaker has to know whether the count so far is odd.
  const Regression regressions[] = {
      {"÷ 1F600 × 200D × 200D ÷ 1F600 ÷", "a second ZWJ closes the emoji sequence"},
      {"÷ 1F600 ÷ 0020 × 200D ÷ 1F600 ÷", "a ZWJ after a plain character joins nothing"},
      {"÷ 1F600 × 0308 × 0308 × 200D × 1F600 × 200D × 1F600 ÷", "sequences chain through Extend"},
      {"÷ 1F1E6 × 0308 ÷ 1F1E7 × 1F1E8 ÷ 1F1E9 ÷", "an Extend ends a run of regional indicators"},
      {"÷ 1F1E6 × 1F1E7 ÷ 1F1E8 × 1F1E9 ÷ 1F1EA × 1F1EB ÷", "regional indicators pair up along a run"},
      {"÷ 0308 ÷ 0061 ÷ 0062 × 0301 ÷ 0063 ÷", "a text may start inside a cluster"},
      {"÷ 0600 × 0061 ÷ 0062 ÷ 000D × 000A ÷ 0600 ÷", "prepend, then line ends"},
      {"÷ 1100 × 1161 × 11AB ÷ AC01 × 11AB ÷ 1161 ÷", "Hangul jamo after a syllable"},
  };
  for (const Regression& regression : regressions) {
    const std::optional<test::MarkedText> expected = test::ParseMarkedText(regression.marked);
    ASSERT_TRUE(expected) << regression.marked;
    EXPECT_EQ(ToString(test::MarkWithGraphemeBreaker(expected->text)), ToString(*expected)) << regression.why;
  }
}

}  // namespace
}  // namespace zanfo::unicode
