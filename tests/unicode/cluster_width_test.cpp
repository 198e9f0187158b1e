/*
 * Feeds the code points of a cluster one by one to ClusterWidth and compares the resulting columns
 * with the expected number. A GraphemeBreaker follows the same characters to confirm that each
 * case is a single cluster. Both keep state from character to character, so each case starts with
 * new ones.
 */
#include "core/unicode/cluster_width.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/unicode/grapheme_break.h"
#include "unicode/ucd_file.h"

namespace zanfo::unicode {
namespace {

struct WidthCase {
  std::u32string_view cluster;
  int columns;
  std::string_view what;
};

TEST(ClusterWidth, CountsColumnsOfOneCluster) {
  // The width is not the sum over the characters: the family of three wide emoji takes 2 columns,
  // not 6, and U+FE0F raises ☺ from 1 to 2.
  const WidthCase cases[] = {
      {U"a", 1, "a Latin letter"},
      {U"e\u0301", 1, "é as e and a combining accent"},
      {U"\u00E9", 1, "é, ambiguous"},
      {U"\u3042", 2, "あ"},
      {U"\U0001F600", 2, "😀, wide"},
      {U"\u263A", 1, "☺ alone"},
      {U"\u263A\uFE0F", 2, "☺ in emoji presentation"},
      {U"\U0001F1EF\U0001F1F5", 2, "🇯🇵, a flag of two regional indicators"},
      {U"\U0001F1EF", 1, "a lone regional indicator"},
      {U"\U0001F468\u200D\U0001F469\u200D\U0001F467", 2, "👨‍👩‍👧, a ZWJ sequence"},
      {U"\U0001F44D\U0001F3FD", 2, "👍🏽, with a skin tone modifier"},
      {U"\uFF76\uFF9E", 1, "ｶﾞ, a half-width kana and its sound mark"},
      {U"\uFF21", 2, "Ａ, full-width"},
      {U"\uD55C", 2, "한, a precomposed syllable"},
      {U"\u1112\u1161\u11AB", 2, "한 of three conjoining jamo"},
      {U"\r\n", 1, "a line end"},
  };
  for (const WidthCase& c : cases) {
    // Each case must be one cluster, or its width would mean nothing.
    GraphemeBreaker breaker;
    ClusterWidth width;
    for (std::size_t i = 0; i < c.cluster.size(); ++i) {
      const CharacterProperties properties = PropertiesOf(c.cluster[i]);
      // The only break allowed is the one before the first character.
      ASSERT_EQ(breaker.BreaksBefore(properties), i == 0) << test::CodePoints(c.cluster) << " at " << i;
      width.Add(c.cluster[i], properties);
    }
    EXPECT_EQ(width.columns(), c.columns) << test::CodePoints(c.cluster) << ", " << c.what;
  }
}

}  // namespace
}  // namespace zanfo::unicode
