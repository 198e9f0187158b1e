// Converting a stream a piece at a time gives what converting it whole does,
// and stops where the whole conversion would.
#include "platform/posix/recode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/posix/string_sink.h"
#include "support/bytes.h"

namespace zanfo::posix {
namespace {

struct RecodeCase {
  const char* what;
  const char* from;
  const char* to;
  std::string text;
  // The whole conversion, up to where it stops.
  std::string converted;
  std::size_t stoppedAt = std::string::npos;
  // What the bytes the converter holds from there on begin with.
  std::string stoppedBytes;
};

void PrintTo(const RecodeCase& c, std::ostream* os) { *os << c.what; }

class RecodingInPieces : public testing::TestWithParam<RecodeCase> {};

// Every size of piece, so that pieces end inside characters and escape
// sequences, and a text far larger than the converter's room.
TEST_P(RecodingInPieces, GiveWhatTheWholeGives) {
  const RecodeCase& c = GetParam();
  for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{4093},
                                 c.text.size() + 1}) {
    SCOPED_TRACE(size);
    StringSink out;
    RecodingSink recoder(c.from, c.to, out);
    for (std::size_t at = 0; at < c.text.size(); at += size) {
      recoder.Put(std::string_view(c.text).substr(at, size));
      if (at % (size * 3) == 0) recoder.Flush();
    }
    recoder.Finish();
    EXPECT_TRUE(test::SameBytes(c.converted, out.text()));
    EXPECT_EQ(recoder.stoppedAt(), c.stoppedAt);
    EXPECT_TRUE(test::SameBytes(c.stoppedBytes, recoder.stoppedBytes().substr(0, c.stoppedBytes.size())));
  }
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// 日本 and ｶﾅ in EUC-JP, and the same in UTF-8.
const std::string kEucJp = "\xC6\xFC\xCB\xDC \x8E\xB6\x8E\xC5\n";
const std::string kUtf8 = "日本 ｶﾅ\n";

INSTANTIATE_TEST_SUITE_P(Texts, RecodingInPieces, testing::Values(
    RecodeCase{"EUC-JP to UTF-8", "EUC-JP", "UTF-8", Repeated(kEucJp, 20'000), Repeated(kUtf8, 20'000),
               std::string::npos, ""},
    RecodeCase{"an invalid byte stops it", "EUC-JP", "UTF-8", kEucJp + "ab\xFF" + kEucJp, kUtf8 + "ab",
               kEucJp.size() + 2, "\xFF"},
    RecodeCase{"a character without a form stops it", "UTF-8", "ISO-8859-1", "caf\xC3\xA9 日本", "caf\xE9 ", 6, "日"},
    RecodeCase{"a text that ends inside a character", "EUC-JP", "UTF-8", kEucJp + "\xC6", kUtf8, kEucJp.size(),
               "\xC6"},
    // The last piece brings the encoding back to its initial state.
    RecodeCase{"to a stateful encoding", "UTF-8", "ISO-2022-JP", "a 日本", "a \x1B$BF|K\\\x1B(B",
               std::string::npos, ""},
    RecodeCase{"an unknown encoding", "NO-SUCH", "UTF-8", "abc", "", 0, ""}));

TEST(Recode, ConvertsAWholeText) {
  const Recoded recoded = Recode(kEucJp, "EUC-JP", "UTF-8");
  EXPECT_TRUE(recoded.complete());
  EXPECT_EQ(recoded.text, kUtf8);
}

}  // namespace
}  // namespace zanfo::posix
