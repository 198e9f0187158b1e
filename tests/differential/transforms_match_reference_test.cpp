// The optimised transforms against their plain reference: the same bytes and
// the same counts on realistic text and on random bytes, on every code page
// and at every width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "reference/reference_transforms.h"
#include "core/engine/prefix_lines.h"
#include "shift_jis_corpus.h"
#include "core/engine/halfwidth_kana.h"
#include "core/engine/wrap_lines.h"
#include "platform/win32/quoted_block.h"
#include "support/bytes.h"
#include "support/string_block.h"

namespace zanfo {
namespace {

using test::SameBytes;

constexpr std::int32_t kWidestLine = 300;

testing::AssertionResult ConversionMatches(const std::string& text, const LeadByteSet& leadBytes) {
  Text converted;
  ConvertHalfwidthKana(converted, text.c_str(), leadBytes);
  if (!converted) return testing::AssertionFailure() << "no converted text";
  return SameBytes(reference::ConvertHalfwidthKana(text.c_str(), leadBytes), converted.get());
}

testing::AssertionResult WrapMatches(const std::string& text, std::int32_t width, const LeadByteSet& leadBytes) {
  Text working = AllocateText(text.size() + 1);
  std::memcpy(working.get(), text.data(), text.size());
  const std::int32_t lineEnds = WrapLines(&working, width, leadBytes);
  if (!working) return testing::AssertionFailure() << "no wrapped text";

  const reference::Wrapped expected = reference::WrapLines(text.c_str(), width, leadBytes);
  if (lineEnds != expected.lineEnds) {
    return testing::AssertionFailure() << "width " << width << ": " << lineEnds << " line ends, expected "
                                       << expected.lineEnds;
  }
  return SameBytes(expected.text, working.get()) << "width " << width;
}

// The quoted text in a block of QuotedSize bytes, as the run sizes it when it
// does not wrap; every byte past the terminator stays as it was.
testing::AssertionResult QuotingMatches(const std::string& text, const char* quoteMark) {
  constexpr char kUntouched = '\x55';
  const std::int32_t lines = CountLines(text.c_str());
  if (lines != reference::CountLines(text.c_str())) {
    return testing::AssertionFailure() << lines << " lines, expected " << reference::CountLines(text.c_str());
  }
  std::string block(QuotedSize(text.c_str(), quoteMark, lines).value(), kUntouched);
  PrefixLines(block.data(), text.c_str(), quoteMark);

  std::string expected = reference::PrefixLines(text.c_str(), quoteMark) + '\0';
  expected.resize(block.size(), kUntouched);
  return SameBytes(expected, block);
}

// The run's quoted block against the reference transforms and quoting one
// after the other: the same bytes in a block of the same size, which the run
// sizes from the wrapping's count unless a lead byte before CR LF hides a
// line end from it.
testing::AssertionResult BlockMatches(const std::string& text, std::int32_t width, bool convertKana,
                                      const char* quoteMark, const LeadByteSet& leadBytes) {
  // The clipboard's text ends at its first NUL.
  const std::string_view clipboardText = text.c_str();
  test::StringBlock block;
  if (WriteQuotedBytes(clipboardText, {convertKana, width, quoteMark, {}}, leadBytes, nullptr, kMaxTextSize, block)) {
    return testing::AssertionFailure() << "not written";
  }

  std::string transformed = convertKana ? reference::ConvertHalfwidthKana(text.c_str(), leadBytes) : text.c_str();
  std::int32_t lineCount = reference::CountLines(transformed.c_str());
  if (width > 0) {
    const reference::Wrapped wrapped = reference::WrapLines(transformed, width, leadBytes);
    transformed = wrapped.text;
    lineCount = std::max(wrapped.lineEnds, reference::CountLines(transformed.c_str()) - 1);
  }
  std::string expected = reference::PrefixLines(transformed.c_str(), quoteMark) + '\0';
  expected.resize(QuotedSize(transformed.c_str(), quoteMark, lineCount).value(), '\0');
  return SameBytes(expected, block.bytes) << "width " << width << (convertKana ? ", kana" : "") << ", text "
                                    << test::Hex(text);
}

// Bytes that try the walks at their edges: ASCII runs long and short, lone CR
// and LF, CR LF, lead bytes before CR LF and before the end, kana with and
// without sound marks, high bytes of every kind, and now and then a NUL that
// cuts the text short.
std::string RandomBytes(std::mt19937& random) {
  using Number = std::mt19937::result_type;
  const auto pick = [&random](Number low, Number high) {
    return static_cast<char>(low + random() % (high - low + 1));
  };
  std::string text;
  for (Number pieces = random() % 48; pieces > 0; --pieces) {
    switch (random() % 10) {
      case 0: text.append(random() % 24 + 1, pick('a', 'z')); break;
      case 1: text += '\r'; break;
      case 2: text += '\n'; break;
      case 3: text += "\r\n"; break;
      case 4: text += pick(0x80, 0xFF); break;
      case 5: text += pick(0xA1, 0xDF); break;
      case 6: text += pick(0xDE, 0xDF); break;
      case 7: text += pick(0x81, 0xFE) + std::string("\r\n"); break;
      case 8: text += pick(0x01, 0xFF); break;
      default: text += random() % 8 == 0 ? '\0' : ' '; break;
    }
  }
  if (random() % 4 == 0) text += pick(0x81, 0xFE);
  return text;
}

// A code page whose lead bytes include CR, LF and ASCII letters, which no
// real one has: the walks must not take any byte below 0x80 for granted.
std::optional<CodePageInfo> OddLeadBytes(std::uint32_t) {
  return CodePageInfo{2, {0x0A, 0x0A, 0x0D, 0x0D, 0x41, 0x4D, 0xA1, 0xB0}};
}

struct CodePageCase {
  const char* name;
  std::uint32_t codePage;
  DescribeCodePage describe;
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

class TransformsMatchReference : public testing::TestWithParam<CodePageCase> {
 protected:
  const LeadByteSet leadBytes_ = LeadBytesOf(GetParam().codePage, GetParam().describe);
};

TEST_P(TransformsMatchReference, OnRealisticTextAtEveryWidth) {
  const std::string text = corpus::ShiftJisText(16 << 10);
  ASSERT_TRUE(ConversionMatches(text, leadBytes_));
  ASSERT_TRUE(QuotingMatches(text, "> "));
  const std::string converted = reference::ConvertHalfwidthKana(text, leadBytes_);
  for (std::int32_t width = 1; width <= kWidestLine; ++width) {
    ASSERT_TRUE(WrapMatches(text, width, leadBytes_));
    ASSERT_TRUE(WrapMatches(converted, width, leadBytes_));
    ASSERT_TRUE(BlockMatches(text, width, width % 2 == 0, "> ", leadBytes_));
  }
  ASSERT_TRUE(BlockMatches(text, 0, true, "> ", leadBytes_));
}

// Texts of this size take another way through the allocator.
TEST_P(TransformsMatchReference, OnALargeText) {
  const std::string text = corpus::ShiftJisText(3 << 20, 2);
  EXPECT_TRUE(ConversionMatches(text, leadBytes_));
  EXPECT_TRUE(WrapMatches(text, 72, leadBytes_));
  EXPECT_TRUE(QuotingMatches(text, "> "));
  EXPECT_TRUE(BlockMatches(text, 72, true, "> ", leadBytes_));
}

TEST_P(TransformsMatchReference, OnRandomBytes) {
  std::mt19937 random(GetParam().codePage);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomBytes(random);
    ASSERT_TRUE(ConversionMatches(text, leadBytes_)) << "round " << round;
    ASSERT_TRUE(QuotingMatches(text, round % 2 == 0 ? "> " : "")) << "round " << round;
    for (const std::int32_t width : {1, 2, 3, 4, 7, 8, 9, 72, static_cast<std::int32_t>(random() % kWidestLine + 1)}) {
      ASSERT_TRUE(WrapMatches(text, width, leadBytes_)) << "round " << round;
    }
    for (const std::int32_t width : {-1, 1, 2, 3, 5, 72}) {
      ASSERT_TRUE(BlockMatches(text, width, round % 3 != 0, round % 2 == 0 ? "> " : "", leadBytes_))
          << "round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, TransformsMatchReference,
                         testing::Values(CodePageCase{"Japanese", 932, nullptr},
                                         CodePageCase{"SimplifiedChinese", 936, nullptr},
                                         CodePageCase{"Western", 1252, nullptr},
                                         CodePageCase{"OddLeadBytes", 50000, OddLeadBytes}),
                         [](const testing::TestParamInfo<CodePageCase>& param) { return param.param.name; });

}  // namespace
}  // namespace zanfo
