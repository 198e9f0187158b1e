#include "core/unicode/line_break.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "unicode/marked_text.h"
#include "unicode/ucd_file.h"

namespace zanfo::unicode {
namespace {

TEST(LineBreaker, PassesLineBreakTestTxt) {
  constexpr std::string_view kName = "auxiliary/LineBreakTest.txt";
  std::ifstream in(test::UcdPath(kName));
  if (!in) GTEST_SKIP() << test::NoUcdFile(kName);
  int cases = 0;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::size_t comment = line.find('#');
    const std::string_view data = std::string_view(line).substr(0, comment);
    if (data.find_first_not_of(" \t") == std::string_view::npos) continue;
    const std::optional<test::MarkedText> expected = test::ParseMarkedText(data);
    ASSERT_TRUE(expected) << kName << ":" << lineNumber << " is unreadable: " << line;
    ++cases;
    const test::LineBreakMarks marks = test::MarkWithLineBreaker(expected->text, LineBreakRules::kUnicode);
    EXPECT_EQ(ToString(marks.marked), ToString(*expected))
        << kName << ":" << lineNumber << " " << (comment == std::string::npos ? "" : line.substr(comment));
    EXPECT_EQ(marks.brokenPromise, "") << kName << ":" << lineNumber;
  }
  EXPECT_GT(cases, 0) << kName << " holds no cases";
}

}  // namespace
}  // namespace zanfo::unicode
