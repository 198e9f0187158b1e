// LineBreaker with the strict Japanese tailoring against ICU's line break
// iterator for the locale ja@lb=strict, on random texts made of the pieces
// that mails and chats are made of.
//
// ICU finds words of Thai, Lao, Khmer and Myanmar (Line_Break SA) in a
// dictionary, which UAX #14 leaves out of the algorithm: the pools hold none
// of them. Where else ICU's rules depart from UAX #14, LineBreakRules
// kStrictJapanese follows ICU, so that no other text is left out, but for
// its own tailorings for mail (line_break.h), where alone the two may
// differ: beside a quotation mark other than “ and ” (LB19 and LB19a of
// Unicode 15.1, which ICU's Unicode 15.0 rules lack), and before a
// nonstarter or a '/' after a space.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/unicode/character_properties.h"
#include "core/unicode/line_break.h"
#include "core/unicode/line_break_properties.h"
#include "unicode/icu_breaks.h"
#include "unicode/marked_text.h"
#include "unicode/ucd_file.h"

namespace zanfo::unicode {
namespace {

LineBreakClass ClassOf(char32_t c) { return LineBreakPropertiesOf(c).lineBreak(); }

// Whether the opportunity before `position` of `text` is one that the
// tailorings for mail decide.
bool Tailored(const std::u32string& text, std::size_t position) {
  if (position == 0 || position >= text.size()) return false;
  const auto quotation = [](char32_t c) { return ClassOf(c) == LineBreakClass::kQu && c != U'“' && c != U'”'; };
  // The character before, past the combining marks that join it.
  std::size_t before = position - 1;
  while (before > 0 && (ClassOf(text[before]) == LineBreakClass::kCm || ClassOf(text[before]) == LineBreakClass::kZwj)) {
    --before;
  }
  const char32_t after = text[position];
  const bool afterSpace = ClassOf(text[position - 1]) == LineBreakClass::kSp;
  const bool nonstarter = ClassOf(after) == LineBreakClass::kNs || ClassOf(after) == LineBreakClass::kCj;
  return quotation(after) || quotation(text[before]) || (afterSpace && (after == U'/' || nonstarter));
}

// Pieces of text by kind; a random text strings pieces of any kinds
// together, so that every kind meets every other.
const std::vector<std::vector<std::u32string>>& Pools() {
  static const std::vector<std::vector<std::u32string>> pools = {
      // Japanese: kanji, hiragana, katakana with small kana and ー, both
      // widths, sound marks of both kinds.
      {U"日本語", U"東京都", U"漢字", U"々", U"ちょっと", U"きゃっ", U"ぁぃぅぇぉ", U"ゎゕゖ", U"コーヒー",
       U"ラーメン", U"ヴァイオリン", U"ッ", U"ー", U"ヶ", U"ゝゞヽヾ", U"ｶﾞｷﾞ", U"ｯ", U"ｰ", U"ｧｨｩ", U"ﾟ",
       U"か\u3099", U"ゔ", U"\u309B"},
      // English words, hyphens and apostrophes among them.
      {U"Hello", U"world", U"the", U"don't", U"it\u2019s", U"e-mail", U"well-known", U"U.S.A.", U"-v", U"--help",
       U"\u2010word", U"co\u00ADoperate", U"naïve", U"e\u0301t\u00E9", U"שלום"},
      // URLs and addresses.
      {U"https://example.com/path/to?q=1&r=2", U"http://例え.jp/パス", U"www.example.co.jp", U"mailto:a@b.jp",
       U"ftp://x.org/a-b_c.txt#top", U"C:\\Users\\me", U"/usr/share/unicode", U"x.com/1.5"},
      // Numbers with signs, currencies, separators and percent signs.
      {U"-1,234.56%", U"$100", U"+3.5", U"¥1,000", U"€20", U"100%", U"3/4", U"(-5)", U"12:30", U"1.5km", U".5",
       U"-.5", U"$(5)", U"$(", U"１２３", U"￥５００", U"５０％", U"№1", U"2023年", U"−7", U"£.5", U"1/2/3",
       U"1)", U"10°C"},
      // Brackets and quotation marks.
      {U"(", U")", U"[", U"]", U"{", U"}", U"「", U"」", U"『", U"』", U"（", U"）", U"【", U"】", U"〈", U"〉",
       U"“", U"”", U"‘", U"’", U"«", U"»", U"\"", U"'"},
      // Punctuation.
      {U"。", U"、", U"・", U"！", U"？", U"!", U"?", U".", U",", U":", U";", U"…", U"‥", U"〜", U"～", U"—",
       U"——", U"–", U"：", U"／"},
      // Spaces, line ends and the characters that glue or part words.
      {U" ", U"  ", U"\u3000", U"\t", U"\n", U"\r\n", U"\u00A0", U"\u200B", U"\u2060", U"\u202F", U"\uFFFC"},
      // Emoji: modifiers, ZWJ sequences, flags, presentation selectors, and
      // code points that may become emoji.
      {U"😀", U"👍", U"👍🏽", U"☝🏻", U"🏽", U"👨‍👩‍👧", U"👩🏻‍💻", U"❤️", U"❤\uFE0E", U"🏳️‍🌈", U"🇯🇵", U"🇺🇸",
       U"\U0001F1EF", U"\u200D", U"\U0001F02C\U0001F3FF", U"\U0001FAFF"},
      // Combining marks, on their own too, and Hangul.
      {U"\u0301", U"\u3099", U"\uFE0F", U"한국어", U"\u1100\u1161\u11A8"},
  };
  return pools;
}

TEST(LineBreaker, AgreesWithIcuStrictJapaneseOnRandomTexts) {
  const std::string icuVersion = test::IcuUnicodeVersion();
  if (icuVersion != kUnicodeVersion) {
    GTEST_SKIP() << "ICU follows Unicode " << icuVersion << ", the tables " << kUnicodeVersion;
  }

  const auto& pools = Pools();
  test::IcuBreaks icu(UBRK_LINE, "ja@lb=strict");
  std::mt19937 random(20230601);
  std::uniform_int_distribution<std::size_t> pickPool(0, pools.size() - 1);
  std::uniform_int_distribution<int> pickPieces(1, 12);
  constexpr int kTexts = 100000;
  int differences = 0;
  for (int n = 0; n < kTexts && differences < 10; ++n) {
    std::u32string text;
    for (int pieces = pickPieces(random); pieces > 0; --pieces) {
      const std::vector<std::u32string>& pool = pools[pickPool(random)];
      text += pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    }
    const test::LineBreakMarks ours = test::MarkWithLineBreaker(text, LineBreakRules::kStrictJapanese);
    test::MarkedText icus = icu.Mark(text);
    icus.breaksBefore.front() = false;  // a boundary to ICU, where no line breaks (LB2)
    bool agrees = ours.brokenPromise.empty();
    for (std::size_t position = 0; position < icus.breaksBefore.size(); ++position) {
      const bool same = ours.marked.breaksBefore[position] == icus.breaksBefore[position];
      agrees = agrees && (same || Tailored(text, position));
    }
    if (!agrees) {
      ++differences;
      ADD_FAILURE() << test::CodePoints(text) << "\n  ours: " << ToBars(ours.marked) << "\n  ICU:  " << ToBars(icus)
                    << "\n  " << ours.brokenPromise;
    }
  }
}

}  // namespace
}  // namespace zanfo::unicode
