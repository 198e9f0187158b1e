#include "platform/linux/line_ends.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zanfo::linux_edge {
namespace {

struct LineEndCase {
  std::string_view lf;
  std::string_view crLf;
};

// Text with LF line ends and the same text as the run sees it.
constexpr LineEndCase kLfCases[] = {
    {"", ""},
    {"one line", "one line"},
    {"a\nb", "a\r\nb"},
    {"a\n", "a\r\n"},
    {"\n\n", "\r\n\r\n"},
    {"\xE6\x97\xA5\n\xE6\x9C\xAC", "\xE6\x97\xA5\r\n\xE6\x9C\xAC"},
};

TEST(LineEnds, LfTextGoesToCrLfAndComesBack) {
  for (const auto& [lf, crLf] : kLfCases) {
    SCOPED_TRACE(testing::PrintToString(lf));
    EXPECT_TRUE(HasOnlyLfLineEnds(lf));
    EXPECT_EQ(LfToCrLf(lf), crLf);
    EXPECT_EQ(CrLfToLf(crLf), lf);
  }
}

TEST(LineEnds, AnyCrMakesTheTextPassAsItIs) {
  EXPECT_FALSE(HasOnlyLfLineEnds("a\r\nb"));
  EXPECT_FALSE(HasOnlyLfLineEnds("a\rb\nc"));
  EXPECT_FALSE(HasOnlyLfLineEnds("\r"));
}

TEST(LineEnds, OnlyWholePairsGoBackToLf) {
  // A CR that the quote mark or the text brings along stays where it is.
  EXPECT_EQ(CrLfToLf("a\r\r\nb"), "a\r\nb");
  EXPECT_EQ(CrLfToLf("a\rb\n\r"), "a\rb\n\r");
  EXPECT_EQ(CrLfToLf("\r\n\r"), "\n\r");
}

}  // namespace
}  // namespace zanfo::linux_edge
