// Lines longer than the room a line is held in, and marks of any length:
// every line comes back whole, its marks are all of its marks or none, and
// the width decides, never the form of the text.
#include <gtest/gtest.h>

#include <string>

#include "fill/filled_lines.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "support/bytes.h"

namespace zanfo::test {
namespace {

std::string Repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t time = 0; time < count; ++time) text += piece;
  return text;
}

class LongLines : public testing::Test {
 protected:
  posix::IconvCodePage codePage_{932, "CP932"};
};

// Marks as wide as the width leave no room for text: the line is not filled,
// however long they are, where the marks were once cut at 2048 units and
// repeated in part on every line.
TEST_F(LongLines, MarksAsWideAsTheWidthLeaveTheLineAsItIs) {
  for (const std::string& text : {Repeated(">", 100000) + " x", Repeated("> ", 60000) + "END"}) {
    for (const int keys : {kBoth, kContinuation, kAll}) {
      EXPECT_TRUE(SameBytes("> " + text, QuoteUtf8(text, Fill(72, keys), codePage_))) << "keys " << keys;
      EXPECT_TRUE(SameBytes("> " + text, QuoteBytes(text, Fill(72, keys), codePage_))) << "keys " << keys;
    }
  }
}

// Marks wider than any a person writes, yet narrower than the width: the
// line is filled as a line without marks, and no line repeats part of them.
TEST_F(LongLines, MarksPastTheWidestAreNone) {
  const std::string text = Repeated(">", 5000) + " " + Repeated("word ", 3000);
  const std::string quoted = QuoteUtf8(text, Fill(6000, kBoth), codePage_);
  ASSERT_TRUE(quoted.starts_with("> " + Repeated(">", 5000) + " word"));
  const std::size_t firstBreak = quoted.find("\r\n");
  ASSERT_NE(firstBreak, std::string::npos);
  EXPECT_EQ(quoted.find('>', firstBreak), firstBreak + 2) << "only the quote mark after a break";
  EXPECT_EQ(quoted.find(">>", firstBreak), std::string::npos);
}

// The same marks in UTF-8 (3 units a character) and in code page 932 (2)
// come out alike at every width, whichever form fills the room first.
TEST_F(LongLines, TheWidthDecidesNotTheForm) {
  for (const std::size_t marks : {std::size_t{700}, std::size_t{3000}}) {
    const std::string text = Repeated("＞", marks) + " some text here";
    for (const int width : {72, 2000, 7000}) {
      const std::string utf8 = QuoteUtf8(text, Fill(width, kBoth), codePage_);
      const posix::Recoded bytes = posix::Recode(text, "UTF-8", "CP932");
      const posix::Recoded quotedBytes = posix::Recode(QuoteBytes(bytes.text, Fill(width, kBoth), codePage_), "CP932",
                                                       "UTF-8");
      EXPECT_TRUE(SameBytes(utf8, quotedBytes.text)) << marks << " marks, width " << width;
    }
  }
}

}  // namespace
}  // namespace zanfo::test
