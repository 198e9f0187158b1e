// A line of printable ASCII has its shape read from its units, without the
// records of its clusters: each reading must find the same shape, whatever
// is held before the line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/fill/line_prefix.h"
#include "core/fill/line_shape.h"
#include "support/held_text.h"

namespace zanfo::test {
namespace {

// Lines that each rule of a shape reads.
constexpr std::u32string_view kLines[] = {
    U"",
    U"   ",
    U"Plain prose, with a comma and a full stop.",
    U"> > Quoted text that goes on  and on.   ",
    U"End of a sentence.  The next one",
    U"|  column | another |",
    U"+----+----+",
    U"== Title ==",
    U"Subject: what a mail header reads",
    U"X-Mailer: any",
    U"-- ",
    U"  * a list item",
    U"1.2. A section",
    U"a) a lettered item",
    U"$ make install",
    U"# mount /mnt",
    U"VAR=/usr/lib",
    U"export PATH=$PATH:/bin",
    U"if [ -f x ]; then",
    U"done",
    U"x=1;y=2",
    U"echo a; then",
    U"cmake --build build/dev -j2",
    U"Use cmake --build, then test.",
    U"${HOME}/bin",
    U"int main() {",
    // Runs across the 64th byte after the marks, where a line of printable
    // ASCII is read a block at a time.
    U"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa---",
    U"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa  b",
    U"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.  b",
};

TEST(LineShape, AsciiLinesReadFromUnitsAsFromClusters) {
  // The line begins after what is held of the line before: nothing, one
  // cluster of two bytes, or wide clusters of three.
  constexpr std::u32string_view kHeldBefore[] = {U"", U"é ", U"日本語"};
  constexpr std::string_view kQuoteMarks[] = {"", "> ", ">"};
  const auto line = std::make_unique<fill::HeldLine<char>>();
  for (const std::u32string_view before : kHeldBefore) {
    for (const std::u32string_view& text : kLines) {
      for (const std::string_view quoteMark : kQuoteMarks) {
        for (const bool bullets : {false, true}) {
          line->Clear();
          HoldCharacters(*line, before);
          HoldCharacters(*line, text);
          const fill::LinePrefix prefix = fill::FindPrefix(*line, before.size(), quoteMark, true, bullets);
          SCOPED_TRACE(testing::Message() << "line " << (&text - kLines) << " after " << before.size()
                                          << " clusters, quote mark \"" << quoteMark << "\", bullets " << bullets);
          EXPECT_EQ(fill::ShapeOf(*line, prefix), fill::ShapeOfEachCluster(*line, prefix));
        }
      }
    }
  }
}

}  // namespace
}  // namespace zanfo::test
