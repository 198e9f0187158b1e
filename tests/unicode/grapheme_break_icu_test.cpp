// GraphemeBreaker against ICU's character break iterator, on random texts
// drawn from the kinds of characters that the rules tell apart.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/unicode/grapheme_break.h"
#include "unicode/icu_breaks.h"
#include "unicode/marked_text.h"
#include "unicode/ucd_file.h"

namespace zanfo::unicode {
namespace {

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

// The characters of each grapheme class, the pictographic ones, and a few
// that emoji sequences are made of. Unassigned code points are among those
// of class Other. Surrogates stay out: ICU reads UTF-16, where they cannot
// stand for themselves.
std::vector<std::u32string> CharacterPools() {
  constexpr std::size_t kClasses = static_cast<std::size_t>(GraphemeClass::kLvt) + 1;
  std::vector<std::u32string> pools(kClasses);
  std::u32string pictographic;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= kFirstSurrogate && c <= kLastSurrogate) continue;
    const CharacterProperties properties = PropertiesOf(c);
    pools[static_cast<std::size_t>(properties.grapheme())] += c;
    if (properties.extendedPictographic()) pictographic += c;
  }
  pools.push_back(pictographic);
  pools.push_back(U"\U0001F3FB\U0001F3FC\U0001F3FD\U0001F3FE\U0001F3FF");  // skin tone modifiers
  pools.push_back(U"\uFE0F");                                              // emoji presentation
  pools.push_back(U"\U0001F468\U0001F469\U0001F467\u2764");                // 👨👩👧❤, often joined
  std::erase_if(pools, [](const std::u32string& pool) { return pool.empty(); });
  return pools;
}

TEST(GraphemeBreaker, AgreesWithIcuOnRandomTexts) {
  const std::string icuVersion = test::IcuUnicodeVersion();
  if (icuVersion != kUnicodeVersion) {
    GTEST_SKIP() << "ICU follows Unicode " << icuVersion << ", the tables " << kUnicodeVersion;
  }

  const std::vector<std::u32string> pools = CharacterPools();
  test::IcuBreaks icu(UBRK_CHARACTER, "");
  std::mt19937 random(20221213);
  std::uniform_int_distribution<std::size_t> pickPool(0, pools.size() - 1);
  std::uniform_int_distribution<std::size_t> pickLength(1, 16);
  constexpr int kTexts = 100000;
  int differences = 0;
  for (int n = 0; n < kTexts && differences < 10; ++n) {
    std::u32string text;
    for (std::size_t length = pickLength(random); text.size() < length;) {
      const std::u32string& pool = pools[pickPool(random)];
      text += pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    }
    const std::string ours = ToString(test::MarkWithGraphemeBreaker(text));
    const std::string icus = ToString(icu.Mark(text));
    if (ours != icus) {
      ++differences;
      ADD_FAILURE() << test::CodePoints(text) << "\n  ours: " << ours << "\n  ICU:  " << icus;
    }
  }
}

}  // namespace
}  // namespace zanfo::unicode
