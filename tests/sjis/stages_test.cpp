// The byte stages fed in pieces: whichever way a text is cut, the stages one
// after the other give what the reference transforms give on the whole text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/byte_stages.h"
#include "shift_jis_corpus.h"
#include "support/bytes.h"
#include "support/stage_chain.h"

namespace zanfo {
namespace {

using test::ChainResult;
using test::ChainSettings;
using test::RunReference;
using test::RunStages;
using test::SameBytes;
using namespace std::string_view_literals;

testing::AssertionResult SameResult(const ChainResult& expected, const ChainResult& actual) {
  if (testing::AssertionResult same = SameBytes(expected.quoted, actual.quoted); !same) return same;
  if (expected.wrapLineEnds != actual.wrapLineEnds || expected.quoteLineEnds != actual.quoteLineEnds) {
    return testing::AssertionFailure() << "counted " << actual.wrapLineEnds << " and " << actual.quoteLineEnds
                                       << " line ends, expected " << expected.wrapLineEnds << " and "
                                       << expected.quoteLineEnds;
  }
  return testing::AssertionSuccess();
}

// A code page whose lead bytes include CR, LF and ASCII letters, which no
// real one has: the stages must not take any byte below 0x80 for granted.
std::optional<CodePageInfo> OddLeadBytes(std::uint32_t) {
  return CodePageInfo{2, {0x0A, 0x0A, 0x0D, 0x0D, 0x41, 0x4D, 0xA1, 0xB0}};
}

struct SplitCase {
  const char* what;
  std::string_view text;
  std::uint32_t codePage;
  DescribeCodePage describe = nullptr;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what << ": " << test::Hex(c.text); }

class StagesCutAnywhere : public testing::TestWithParam<SplitCase> {
 protected:
  // Every combination of the stages the run may string together.
  static std::vector<ChainSettings> AllSettings(const LeadByteSet& leadBytes) {
    std::vector<ChainSettings> all;
    for (const bool kana : {false, true}) {
      for (const std::int32_t width : {0, 1, 2, 3, 72}) all.push_back({leadBytes, kana, width, "> "});
    }
    return all;
  }
};

TEST_P(StagesCutAnywhere, GiveTheWholeTextsResult) {
  const SplitCase& c = GetParam();
  const std::size_t size = c.text.size();
  for (const ChainSettings& settings : AllSettings(LeadBytesOf(c.codePage, c.describe))) {
    SCOPED_TRACE(testing::Message() << "width " << settings.lineWidth << (settings.convertsKana ? ", kana" : ""));
    const ChainResult expected = RunReference(c.text, settings);
    ASSERT_TRUE(SameResult(expected, RunStages(c.text, {}, settings))) << "fed whole";
    const std::vector<std::size_t> bytes(size, 1);
    ASSERT_TRUE(SameResult(expected, RunStages(c.text, bytes, settings))) << "fed byte by byte";
    for (std::size_t first = 0; first <= size; ++first) {
      for (std::size_t second = first; second <= size; ++second) {
        const std::vector<std::size_t> pieces = {first, second - first};
        ASSERT_TRUE(SameResult(expected, RunStages(c.text, pieces, settings)))
            << "cut at " << first << " and " << second;
      }
    }
  }
}

// 0x82 0xA0 is a double-byte character in code page 932, 0xB6 a half-width
// kana that takes the voiced mark 0xDE, 0xCA one that takes both marks.
INSTANTIATE_TEST_SUITE_P(Texts, StagesCutAnywhere, testing::Values(
    SplitCase{"kana with sound marks", "\xB6\xDE\xCA\xDF\xB1\xDE\xDE\xCA", 932},
    SplitCase{"lead byte at the end", "ab\x82\xA0\x83", 932},
    SplitCase{"lead byte before CR LF", "a\x83\r\nb\r\n\x82\r\r\n", 932},
    SplitCase{"CR, LF and letters as lead bytes", "A\r\nB\n\rC\r\r\nDx\xA1\xB0\r", 50000, OddLeadBytes},
    SplitCase{"NUL in the middle", "a\x82\0b\xB6\0\xDE\r\0\n\x83"sv, 932},
    SplitCase{"lone CR and LF", "a\rb\nc\r\r\n\n\r", 932},
    SplitCase{"double-byte characters", "\x82\xA0\x82\xA2x\x82\xA4\xB1y", 932},
    SplitCase{"lead bytes over the kana block", "\xB6\xDE\xC0\x41\xA1\r\n\xA1", 936},
    SplitCase{"no lead bytes", "\xC0\xDE\xC0 x\r\n\x82\xA0", 1252}));

// What the stages do where a text has no terminator, fixed by hand: a lead
// byte before NUL or at the end stands alone, and NUL is a character.
struct EdgeCase {
  const char* what;
  std::string_view text;
  ChainSettings settings;
  std::string_view quoted;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class StagesAtTheEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(StagesAtTheEdges, TreatLeadBytesAndNulAsCharacters) {
  const EdgeCase& c = GetParam();
  EXPECT_TRUE(SameBytes(c.quoted, RunStages(c.text, {}, c.settings).quoted));
  const std::vector<std::size_t> bytes(c.text.size(), 1);
  EXPECT_TRUE(SameBytes(c.quoted, RunStages(c.text, bytes, c.settings).quoted));
}

const LeadByteSet kJapanese = LeadBytesOf(932, nullptr);

INSTANTIATE_TEST_SUITE_P(Cases, StagesAtTheEdges, testing::Values(
    EdgeCase{"a lead byte before NUL has width 1", "a\x82\0b"sv, {kJapanese, false, 2, ""}, "a\x82\r\n\0b"sv},
    EdgeCase{"a lead byte at the end has width 1", "a\x83", {kJapanese, false, 2, ""}, "a\x83"},
    EdgeCase{"a lead byte at the end moves whole", "ab\x83", {kJapanese, false, 2, ""}, "ab\r\n\x83"},
    EdgeCase{"NUL parts a kana from its mark", "\xB6\0\xDE"sv, {kJapanese, true, 0, ""}, "\x83\x4A\0\x81\x4A"sv},
    EdgeCase{"a kana at the end converts", "\xB6", {kJapanese, true, 0, ""}, "\x83\x4A"},
    EdgeCase{"a lead byte takes CR as its trail", "\x83\r\na", {kJapanese, false, 72, "> "}, "> \x83\r\n> a"}));

// Each stage keeps its own lead bytes: two runs on different code pages,
// alive at once and fed by turns, give what each gives alone.
TEST(Stages, OfTwoCodePagesKeepTheirOwnLeadBytes) {
  const std::string text = "\xB6\xDE\xC0\x41\xA1\xA1\r\n\x82\xA0\xCA\xDF" "abc\x81\r\n\xB0";
  const ChainSettings japanese{LeadBytesOf(932, nullptr), true, 3, "> "};
  const ChainSettings chinese{LeadBytesOf(936, nullptr), true, 3, "> "};
  test::StringSink japaneseOut;
  test::StringSink chineseOut;
  ByteStages<unicode::Utf8> japaneseStages(japanese.leadBytes, {true, 3, "> ", {}}, japaneseOut);
  ByteStages<unicode::Utf8> chineseStages(chinese.leadBytes, {true, 3, "> ", {}}, chineseOut);
  for (std::size_t at = 0; at < text.size(); ++at) {
    chineseStages.input().Put(std::string_view(text).substr(at, 1));
    japaneseStages.input().Put(std::string_view(text).substr(at, 1));
  }
  japaneseStages.Finish();
  chineseStages.Finish();
  EXPECT_TRUE(SameBytes(RunReference(text, japanese).quoted, japaneseOut.text));
  EXPECT_TRUE(SameBytes(RunReference(text, chinese).quoted, chineseOut.text));
  EXPECT_NE(japaneseOut.text, chineseOut.text);
}

// Realistic text in pieces of random sizes, most of them small, some larger
// than the pieces the stages hand on.
TEST(Stages, FedRandomPiecesOfRealisticText) {
  const std::string text = corpus::ShiftJisText(1 << 20, 3);
  std::mt19937 random(7);
  for (const std::uint32_t codePage : {932u, 936u}) {
    const ChainSettings settings{LeadBytesOf(codePage, nullptr), true, 72, "> "};
    const ChainResult expected = RunReference(text, settings);
    for (int round = 0; round < 3; ++round) {
      std::vector<std::size_t> pieces;
      for (std::size_t fed = 0; fed < text.size();) {
        const std::size_t length = random() % 4 == 0 ? random() % 20000 : random() % 64;
        pieces.push_back(length);
        fed += length;
      }
      ASSERT_TRUE(SameResult(expected, RunStages(text, pieces, settings))) << "code page " << codePage;
    }
  }
}

}  // namespace
}  // namespace zanfo
