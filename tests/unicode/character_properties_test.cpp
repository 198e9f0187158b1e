/*
 * Checks the character property tables in two ways: by hand-picked characters with known values,
 * and by sweeps over every code point against the Unicode data files installed on the machine.
 * Most sweeps fill an Expectation in layers, first one default for everything, then the default
 * ranges that a file's header names in prose, then the entries it lists, and at last compare the
 * table's answers with it. The layers must go in that order, because a later write replaces an
 * earlier one. Tests that read a data file skip themselves when it cannot be read, so the spot
 * checks and the Hangul arithmetic still run without the database.
 */
#include "core/unicode/character_properties.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/unicode/line_break_properties.h"
#include "unicode/ucd_file.h"

namespace zanfo::unicode {
namespace {

using G = GraphemeClass;
using W = EastAsianWidth;
using L = LineBreakClass;

// One past the last code point 0x10FFFF, so it serves both as the length of vectors indexed by
// code point and as the exclusive bound of the sweeps. Surrogates and noncharacters are counted
// too.
constexpr char32_t kCodePoints = 0x110000;

// Wraps the code point in a text of length one, because the formatter takes whole texts.
std::string Hex(char32_t c) { return test::CodePoints(std::u32string(1, c)); }

// The expected values below are tied to one Unicode version: a code point called unassigned here
// may be assigned in the next. This check needs no data file, so tables of another version fail
// here even where the sweeps are skipped.
TEST(CharacterProperties, ComeFromUnicode15_0_0) { EXPECT_EQ(kUnicodeVersion, "15.0.0"); }

// The sweeps compare like with like only if the installed files have the version of the tables.
// When this test fails, differences that the sweeps report may come from the versions and not from
// the tables.
TEST(CharacterProperties, ComeFromTheInstalledDatabase) {
  for (const char* name : {"EastAsianWidth.txt", "auxiliary/GraphemeBreakProperty.txt", "LineBreak.txt",
                           "extracted/DerivedGeneralCategory.txt"}) {
    const auto file = test::ReadUcdFile(name);
    // GTEST_SKIP returns from the test, so the file is dereferenced below only when it was read.
    // The first file that is missing ends the loop for the remaining names as well.
    if (!file) GTEST_SKIP() << test::NoUcdFile(name);
    EXPECT_EQ(test::VersionOf(*file), kUnicodeVersion) << file->path;
  }
}

// One character with all that the table should say of it. The three values stand in the order in
// which CharacterProperties takes them, and `why` only explains a failure.
struct SpotCheck {
  char32_t c;
  G grapheme;
  bool pictographic;
  W width;
  const char* why;
};

// Characters from different pages and records: a table laid out wrongly
// gets some of them wrong.
TEST(PropertiesOf, SpotChecks) {
  // Several rows sit on the edges of ranges, where a bound that is off by one shows. U+2FFFD is
  // wide as the last of Plane 2's default while its neighbour U+2FFFE is neutral, and U+AC00 is LV
  // while U+AC01 is LVT. The unassigned rows test defaults, which are easily lost when a table is
  // built from listed characters alone.
  const SpotCheck checks[] = {
      {U'a', G::kOther, false, W::kNarrow, "Latin letter"},
      {U'\r', G::kCr, false, W::kNeutral, "carriage return"},
      {U'\n', G::kLf, false, W::kNeutral, "line feed"},
      {0x00E9, G::kOther, false, W::kAmbiguous, "é, listed as A"},
      {0x00AD, G::kControl, false, W::kAmbiguous, "soft hyphen"},
      {0x0301, G::kExtend, false, W::kAmbiguous, "combining acute accent"},
      {0x0600, G::kPrepend, false, W::kNeutral, "Arabic number sign"},
      {0x0903, G::kSpacingMark, false, W::kNeutral, "Devanagari visarga"},
      {0x1100, G::kL, false, W::kWide, "Hangul choseong kiyeok"},
      {0x1161, G::kV, false, W::kNeutral, "Hangul jungseong a"},
      {0x11AB, G::kT, false, W::kNeutral, "Hangul jongseong nieun"},
      {0x200D, G::kZwj, false, W::kNeutral, "zero width joiner"},
      {0x263A, G::kOther, true, W::kNeutral, "☺ white smiling face"},
      {0x3042, G::kOther, false, W::kWide, "あ"},
      {0x3099, G::kExtend, false, W::kWide, "combining kana voiced mark"},
      {0xAC00, G::kLv, false, W::kWide, "가"},
      {0xAC01, G::kLvt, false, W::kWide, "각"},
      {0xD55C, G::kLvt, false, W::kWide, "한"},
      {0xFA6E, G::kOther, false, W::kWide, "unassigned, CJK Compatibility Ideographs"},
      {0xFE0F, G::kExtend, false, W::kAmbiguous, "variation selector 16"},
      {0xFF21, G::kOther, false, W::kFullwidth, "Ａ"},
      {0xFF76, G::kOther, false, W::kHalfwidth, "ｶ"},
      {0xFF9E, G::kExtend, false, W::kHalfwidth, "ﾞ half-width voiced sound mark"},
      {0x1F1E6, G::kRegionalIndicator, false, W::kNeutral, "regional indicator A"},
      {0x1F3FB, G::kExtend, false, W::kWide, "emoji modifier type 1-2"},
      {0x1F600, G::kOther, true, W::kWide, "😀"},
      {0x1FFFD, G::kOther, true, W::kNeutral, "unassigned, listed as pictographic"},
      {0x2A6E0, G::kOther, false, W::kWide, "unassigned, Plane 2"},
      {0x2FFFD, G::kOther, false, W::kWide, "unassigned, last of Plane 2's default"},
      {0x2FFFE, G::kOther, false, W::kNeutral, "noncharacter"},
      {0x323B0, G::kOther, false, W::kWide, "unassigned, Plane 3"},
      {0x40000, G::kOther, false, W::kNeutral, "unassigned, Plane 4"},
      {0xE0001, G::kControl, false, W::kNeutral, "language tag"},
      {0xE0100, G::kExtend, false, W::kAmbiguous, "variation selector 17"},
      {0x10FFFD, G::kOther, false, W::kAmbiguous, "private use"},
      {0x10FFFF, G::kOther, false, W::kNeutral, "noncharacter, the last code point"},
  };
  for (const SpotCheck& check : checks) {
    // Compares the three properties at once, so a record that is right in two of them still fails.
    EXPECT_EQ(PropertiesOf(check.c), CharacterProperties(check.grapheme, check.pictographic, check.width))
        << Hex(check.c) << " " << check.why;
  }
}

TEST(PropertiesOf, PastTheLastCodePointIsUnlisted) {
  // The first value past the end, then the largest signed and the largest unsigned 32-bit values.
  // A lookup has to check the range before it indexes, and none of these may wrap round or turn
  // negative on the way to the default properties.
  for (const char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    EXPECT_EQ(PropertiesOf(c), CharacterProperties()) << Hex(c);
  }
}

// The precomposed syllables follow the arithmetic of Hangul composition: the
// first of each run of 28 has no final consonant (LV), the others have one.
TEST(PropertiesOf, HangulSyllablesAreLvThenLvt) {
  constexpr char32_t kFirstSyllable = 0xAC00;
  constexpr char32_t kLastSyllable = 0xD7A3;
  // The 27 final consonants plus the case of none. U+AC00 + 28 = U+AC1C is again an LV syllable,
  // while the last one, U+D7A3, lies 11171 past the first, and 11171 % 28 = 27 makes it LVT.
  constexpr char32_t kFinalConsonants = 28;
  for (char32_t c = kFirstSyllable; c <= kLastSyllable; ++c) {
    const G expected = (c - kFirstSyllable) % kFinalConsonants == 0 ? G::kLv : G::kLvt;
    // ASSERT stops at the first mismatch; a table that is shifted by one would otherwise report
    // thousands of syllables.
    ASSERT_EQ(PropertiesOf(c).grapheme(), expected) << Hex(c);
  }
}

// What a sweep of all code points expects of one property: the values a
// file lists, and the default elsewhere.
template <typename Value>
class Expectation {
 public:
  // Every code point starts out with the default and as not listed, so a test writes only what
  // departs from the default.
  explicit Expectation(Value unlisted) : values_(kCodePoints, unlisted), listed_(kCodePoints, false) {}

  // Both ends are inclusive, as in the data files, and `last` must lie below kCodePoints because
  // the index is not checked. The range stays marked as not listed, which lets a failure tell a
  // default from an entry of the file.
  void Set(char32_t first, char32_t last, Value value) {
    for (char32_t c = first; c <= last; ++c) values_[c] = value;
  }
  // Overwrites whatever default Set gave to the range, so entries are to be listed after all calls
  // of Set.
  void List(const test::UcdEntry& entry, Value value) {
    Set(entry.first, entry.last, value);
    for (char32_t c = entry.first; c <= entry.last; ++c) listed_[c] = true;
  }

  // Checks every code point, naming the first few that differ.
  template <typename Actual>
  void Check(Actual actual) const {
    int differences = 0;
    for (char32_t c = 0; c < kCodePoints; ++c) {
      const Value value = actual(c);
      // The right side of && runs only for a mismatch, so each mismatch is counted but only the
      // first ten are printed. With 25 mismatches there are ten messages, and the check after the
      // loop reports the full 25.
      if (value != values_[c] && ++differences <= 10) {
        // The cast lets one message serve the enumerations and bool alike; the numbers are those
        // of the enumerators.
        ADD_FAILURE() << Hex(c) << (listed_[c] ? " (listed)" : " (not listed)") << " has "
                      << static_cast<int>(value) << ", expected " << static_cast<int>(values_[c]);
      }
    }
    EXPECT_EQ(differences, 0);
  }

 private:
  // Indexed by code point. For Value = bool this is the packed std::vector<bool>, which still
  // works here because elements are only assigned and compared, never bound to a reference.
  std::vector<Value> values_;
  // Plays no part in the comparison and only words the failure message.
  std::vector<bool> listed_;
};

// Looks up the short name that a data file uses. An unknown name fails the test without ending it:
// Value{} stands in for the value and the sweep goes on, so one run shows unknown names and wrong
// values together.
template <typename Value>
Value Parse(const std::map<std::string, Value>& names, const std::string& name) {
  const auto found = names.find(name);
  EXPECT_NE(found, names.end()) << "unknown value " << name;
  return found == names.end() ? Value{} : found->second;
}

TEST(PropertiesOf, AgreesWithEastAsianWidthTxt) {
  const auto file = test::ReadUcdFile("EastAsianWidth.txt");
  if (!file) GTEST_SKIP() << test::NoUcdFile("EastAsianWidth.txt");
  const std::map<std::string, W> names = {{"N", W::kNeutral},   {"Na", W::kNarrow}, {"H", W::kHalfwidth},
                                          {"A", W::kAmbiguous}, {"W", W::kWide},    {"F", W::kFullwidth}};
  // Neutral holds wherever neither a range below nor an entry of the file says otherwise, as for
  // U+40000 in the unassigned Plane 4.
  Expectation<W> expected(W::kNeutral);
  // The header's prose gives these defaults to the code points it does not list.
  expected.Set(0x3400, 0x4DBF, W::kWide);
  expected.Set(0x4E00, 0x9FFF, W::kWide);
  expected.Set(0xF900, 0xFAFF, W::kWide);
  // Planes 2 and 3 end at FFFD here, which leaves the two noncharacters at the end of each plane
  // neutral.
  expected.Set(0x20000, 0x2FFFD, W::kWide);
  expected.Set(0x30000, 0x3FFFD, W::kWide);
  // Comes after the ranges so that an entry inside one of them replaces the default.
  for (const test::UcdEntry& entry : file->entries) expected.List(entry, Parse(names, entry.value));
  expected.Check([](char32_t c) { return PropertiesOf(c).eastAsianWidth(); });
}

TEST(PropertiesOf, AgreesWithGraphemeBreakPropertyTxt) {
  const auto file = test::ReadUcdFile("auxiliary/GraphemeBreakProperty.txt");
  if (!file) GTEST_SKIP() << test::NoUcdFile("auxiliary/GraphemeBreakProperty.txt");
  const std::map<std::string, G> names = {
      {"CR", G::kCr},          {"LF", G::kLf},   {"Control", G::kControl},
      {"Extend", G::kExtend},  {"ZWJ", G::kZwj}, {"Regional_Indicator", G::kRegionalIndicator},
      {"Prepend", G::kPrepend}, {"SpacingMark", G::kSpacingMark},
      {"L", G::kL},            {"V", G::kV},     {"T", G::kT},
      {"LV", G::kLv},          {"LVT", G::kLvt}};
  // The file leaves the class Other to the code points it does not list, so Other has no name in
  // the map and no further ranges of defaults are needed.
  Expectation<G> expected(G::kOther);
  for (const test::UcdEntry& entry : file->entries) expected.List(entry, Parse(names, entry.value));
  expected.Check([](char32_t c) { return PropertiesOf(c).grapheme(); });
}

TEST(PropertiesOf, AgreesWithEmojiDataTxt) {
  const auto file = test::ReadUcdFile("emoji/emoji-data.txt");
  if (!file) GTEST_SKIP() << test::NoUcdFile("emoji/emoji-data.txt");
  Expectation<bool> expected(false);
  for (const test::UcdEntry& entry : file->entries) {
    // The file lists several properties, and one code point can appear under more than one of
    // them. Entries of the other properties are passed over and not stored as false, since that
    // could undo a true set earlier.
    if (entry.value == "Extended_Pictographic") expected.List(entry, true);
  }
  expected.Check([](char32_t c) { return PropertiesOf(c).extendedPictographic(); });
}

// Whether each code point is unassigned (Cn) and whether it is a mark that
// combines (Mn, Mc), as DerivedGeneralCategory.txt says.
struct GeneralCategories {
  // Starts as true, so a code point that the file does not mention counts as unassigned.
  std::vector<bool> unassigned = std::vector<bool>(kCodePoints, true);
  std::vector<bool> combiningMark = std::vector<bool>(kCodePoints, false);
};

// Returns nothing when the file cannot be read, and the callers then skip their tests.
std::optional<GeneralCategories> ReadGeneralCategories() {
  const auto file = test::ReadUcdFile("extracted/DerivedGeneralCategory.txt");
  if (!file) return std::nullopt;
  GeneralCategories categories;
  for (const test::UcdEntry& entry : file->entries) {
    for (char32_t c = entry.first; c <= entry.last; ++c) {
      // Both flags are assigned for each listed code point, not merely switched on, because
      // `unassigned` has to be cleared for every category but Cn. U+0E31 is Mn, so it ends as
      // assigned and as a combining mark.
      categories.unassigned[c] = entry.value == "Cn";
      categories.combiningMark[c] = entry.value == "Mn" || entry.value == "Mc";
    }
  }
  return categories;
}

TEST(LineBreakPropertiesOf, SpotChecks) {
  // The two flags after the class are East Asian width and unassigned pictograph, in that order.
  // U+300C「 has the first because it is wide; U+1F02C has the second because it is pictographic
  // but not yet assigned.
  const struct {
    char32_t c;
    LineBreakProperties properties;
    const char* why;
  } checks[] = {
      {U'a', {L::kAl, false, false}, "Latin letter"},
      {U'(', {L::kOp, false, false}, "opening parenthesis"},
      {0x300C, {L::kOp, true, false}, "「, wide"},
      {0xFF09, {L::kCl, true, false}, "）, close punctuation though a parenthesis"},
      {0x3063, {L::kCj, true, false}, "っ, small kana"},
      {0x30FC, {L::kCj, true, false}, "ー"},
      {0xFF70, {L::kCj, true, false}, "ｰ, half-width: F, W and H alike"},
      {0x201C, {L::kQu, false, false}, "“"},
      {0x00A7, {L::kAl, false, false}, "§, ambiguous (AI)"},
      {0x0E01, {L::kAl, false, false}, "Thai letter (SA, Lo)"},
      {0x0E31, {L::kCm, false, false}, "Thai vowel sign (SA, Mn)"},
      {0xD800, {L::kAl, false, false}, "surrogate (SG)"},
      {0xE000, {L::kAl, false, false}, "private use (XX)"},
      {0x20C1, {L::kPr, false, false}, "unassigned currency symbol"},
      {0x9FFF, {L::kId, true, false}, "unassigned CJK unified ideograph"},
      {0x1F02C, {L::kId, false, true}, "unassigned, listed as pictographic"},
      {0x1F3FB, {L::kEm, true, false}, "emoji modifier"},
      {0x1F1E6, {L::kRi, false, false}, "regional indicator"},
      {0x3FFFD, {L::kId, true, false}, "last of Plane 3's default"},
      {0x40000, {L::kAl, false, false}, "unassigned, Plane 4"},
  };
  for (const auto& check : checks) {
    EXPECT_EQ(LineBreakPropertiesOf(check.c), check.properties) << Hex(check.c) << " " << check.why;
  }
  EXPECT_EQ(LineBreakPropertiesOf(0x110000), LineBreakProperties()) << "past the last code point";
}

// The classes that UAX #14 leaves to be resolved from outside the algorithm
// are resolved as it suggests (LB1).
TEST(LineBreakPropertiesOf, AgreesWithLineBreakTxt) {
  const auto file = test::ReadUcdFile("LineBreak.txt");
  const std::optional<GeneralCategories> categories = ReadGeneralCategories();
  // Both files are needed, since the class of an SA character depends on its general category.
  if (!file || !categories) GTEST_SKIP() << test::NoUcdFile("LineBreak.txt or extracted/DerivedGeneralCategory.txt");
  // SA is left out because no single class fits it; the loop below resolves it. AI, SG and XX all
  // become AL, while CJ keeps a class of its own instead of being merged into NS.
  const std::map<std::string, L> names = {
      {"AL", L::kAl}, {"BK", L::kBk}, {"CR", L::kCr}, {"LF", L::kLf}, {"NL", L::kNl}, {"SP", L::kSp},
      {"ZW", L::kZw}, {"WJ", L::kWj}, {"GL", L::kGl}, {"CM", L::kCm}, {"ZWJ", L::kZwj}, {"BA", L::kBa},
      {"BB", L::kBb}, {"B2", L::kB2}, {"HY", L::kHy}, {"CB", L::kCb}, {"CL", L::kCl}, {"CP", L::kCp},
      {"EX", L::kEx}, {"IN", L::kIn}, {"NS", L::kNs}, {"CJ", L::kCj}, {"OP", L::kOp}, {"QU", L::kQu},
      {"IS", L::kIs}, {"NU", L::kNu}, {"PO", L::kPo}, {"PR", L::kPr}, {"SY", L::kSy}, {"HL", L::kHl},
      {"ID", L::kId}, {"EB", L::kEb}, {"EM", L::kEm}, {"H2", L::kH2}, {"H3", L::kH3}, {"JL", L::kJl},
      {"JV", L::kJv}, {"JT", L::kJt}, {"RI", L::kRi}, {"AI", L::kAl}, {"SG", L::kAl}, {"XX", L::kAl}};
  // Unlisted code points are XX, which resolves to AL just as a listed XX does.
  Expectation<L> expected(L::kAl);
  // The header's prose gives these defaults to the code points it does not list.
  for (const auto& [first, last] : {std::pair{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF},
                                    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0x1F000, 0x1FAFF},
                                    {0x1FC00, 0x1FFFD}}) {
    // The literals in the list make pairs of int, hence the casts back to char32_t.
    expected.Set(static_cast<char32_t>(first), static_cast<char32_t>(last), L::kId);
  }
  // The block of currency symbols: an unassigned code point in it, such as U+20C1, is a prefix and
  // not a letter.
  expected.Set(0x20A0, 0x20CF, L::kPr);
  for (const test::UcdEntry& entry : file->entries) {
    if (entry.value != "SA") {
      expected.List(entry, Parse(names, entry.value));
      continue;
    }
    // Goes through the entry one code point at a time, because letters and marks may share a
    // range. The Thai letter U+0E01 is Lo and becomes AL; the vowel sign U+0E31 is Mn and becomes
    // CM.
    for (char32_t c = entry.first; c <= entry.last; ++c) {
      expected.List({c, c, entry.value}, categories->combiningMark[c] ? L::kCm : L::kAl);
    }
  }
  expected.Check([](char32_t c) { return LineBreakPropertiesOf(c).lineBreak(); });
}

// Derives both flags from PropertiesOf and the general categories, so this also holds the line
// break table and the character table to each other.
TEST(LineBreakPropertiesOf, FlagsEastAsianBracketsAndUnassignedPictographs) {
  const std::optional<GeneralCategories> categories = ReadGeneralCategories();
  if (!categories) GTEST_SKIP() << test::NoUcdFile("extracted/DerivedGeneralCategory.txt");
  int differences = 0;
  // Ends the sweep at the tenth difference, so unlike Expectation::Check it gives no total.
  for (char32_t c = 0; c < kCodePoints && differences < 10; ++c) {
    const CharacterProperties properties = PropertiesOf(c);
    const W width = properties.eastAsianWidth();
    const bool eastAsian = width == W::kFullwidth || width == W::kWide || width == W::kHalfwidth;
    // Both conditions are needed: 😀 is pictographic but assigned, so it does not get the flag.
    const bool unassignedPictographic = properties.extendedPictographic() && categories->unassigned[c];
    const LineBreakProperties lineBreak = LineBreakPropertiesOf(c);
    if (lineBreak.eastAsian() != eastAsian || lineBreak.unassignedPictographic() != unassignedPictographic) {
      ++differences;
      ADD_FAILURE() << Hex(c) << " has the flags " << lineBreak.eastAsian() << lineBreak.unassignedPictographic()
                    << ", expected " << eastAsian << unassignedPictographic;
    }
  }
}

}  // namespace
}  // namespace zanfo::unicode
