#include "platform/linux/text_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zanfo::linux_edge {
namespace {

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const char byte : bytes) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(byte);
    hex += kDigits[value >> 4];
    hex += kDigits[value & 0xF];
    hex += ' ';
  }
  return hex;
}

struct ToRunCase {
  std::string_view utf8;
  // The run's text (code page 932, CR LF), when the text is taken.
  std::string_view cp932;
  // A part of the problem, when it is refused.
  std::string_view problem;
};

const ToRunCase kToRunCases[] = {
    {"", "", ""},
    {"plain ASCII", "plain ASCII", ""},
    {"a\nb\n", "a\r\nb\r\n", ""},
    {"a\r\nb\n", "a\r\nb\n", ""},
    {"a\rb\n", "a\rb\n", ""},
    // 日本, and the half-width katakana ｱ, which stays a single byte.
    {"\xE6\x97\xA5\xE6\x9C\xAC", "\x93\xFA\x96\x7B", ""},
    {"\xEF\xBD\xB1", "\xB1", ""},
    // A trail byte that equals '\\' in ASCII: 表 is 95 5C.
    {"\xE8\xA1\xA8\n", "\x95\x5C\r\n", ""},
    {"smile \xF0\x9F\x98\x80", "", "holds U+1F600, which code page 932 cannot represent"},
    {"\xEF\xBB\xBFtext", "", "holds U+FEFF"},
    {"\xFF", "", "is not valid UTF-8 (byte 0)"},
    {"ab\xE3\x81", "", "is not valid UTF-8 (byte 2)"},
    {"\xED\xA0\x80", "", "is not valid UTF-8"},
    {"\xF4\x90\x80\x80", "", "is not valid UTF-8"},
    // Characters that code page 932 turns into others on the way back.
    {"\xC2\xA5", "", "holds U+00A5, which code page 932 would give back as U+005C"},
    {"x\xE2\x80\xBE", "", "holds U+203E, which code page 932 would give back as U+007E"},
    {"\xC2\xAC", "", "holds U+00AC, which code page 932 would give back as U+FFE2"},
    {std::string_view("a\0b", 3), "", "holds a NUL character"},
};

TEST(Cp932Codec, TakesWhatComesBackUnchangedAndRefusesTheRest) {
  for (const ToRunCase& test : kToRunCases) {
    SCOPED_TRACE(Hex(test.utf8));
    Cp932Codec codec("UTF-8");
    const Converted converted = codec.ToRun(test.utf8);
    if (test.problem.empty()) {
      EXPECT_EQ(converted.problem, "");
      EXPECT_EQ(Hex(converted.view()), Hex(test.cp932));
    } else {
      EXPECT_NE(converted.problem.find(test.problem), std::string::npos) << converted.problem;
      EXPECT_EQ(converted.view(), "");
    }
  }
}

// What the quoting makes of the text read goes back with the same line ends.
TEST(Cp932Codec, WritesBackTheLineEndsItRead) {
  Cp932Codec lf("UTF-8");
  ASSERT_EQ(lf.ToRun("a\nb").problem, "");
  EXPECT_EQ(lf.FromRun("> a\r\n> b\r\n> \x83\x4A").view(), "> a\n> b\n> \xE3\x82\xAB");

  Cp932Codec crLf("UTF-8");
  ASSERT_EQ(crLf.ToRun("a\r\nb").problem, "");
  EXPECT_EQ(crLf.FromRun("> a\r\n> b").view(), "> a\r\n> b");
}

TEST(Cp932Codec, ConvertsFromAndToTheNamedEncoding) {
  Cp932Codec eucJp("EUC-JP");
  // 日本 in EUC-JP, and ＞ on the way back.
  EXPECT_EQ(Hex(eucJp.ToRun("\xC6\xFC\xCB\xDC\n").view()), Hex("\x93\xFA\x96\x7B\r\n"));
  EXPECT_EQ(Hex(eucJp.FromRun("\x81\x84 \x93\xFA\x96\x7B\r\n").view()),
            Hex("\xA1\xE4 \xC6\xFC\xCB\xDC\n"));
}

struct FromRunCase {
  const char* encoding;
  std::string_view quoted;
  std::string_view problem;
};

const FromRunCase kFromRunCases[] = {
    // The full-width ＞ of a quote mark has no Latin-1 form.
    {"ISO-8859-1", "\x81\x84 cafe", "holds U+FF1E, which ISO-8859-1 cannot represent"},
    // A lead byte without its trail byte, as a quote mark could bring it.
    {"UTF-8", "ok \x81", "is not valid code page 932 (byte 3)"},
};

TEST(Cp932Codec, RefusesQuotedTextItCannotWriteBack) {
  for (const FromRunCase& test : kFromRunCases) {
    SCOPED_TRACE(test.encoding);
    Cp932Codec codec(test.encoding);
    ASSERT_EQ(codec.ToRun("cafe").problem, "");
    const Converted out = codec.FromRun(test.quoted);
    EXPECT_NE(out.problem.find(test.problem), std::string::npos) << out.problem;
    EXPECT_EQ(out.view(), "");
  }
}

// Nothing is ever lost: every character either makes the whole way there and
// back unchanged, or the text holding it is refused.
TEST(Cp932Codec, EveryCharacterComesBackOrIsRefused) {
  int taken = 0;
  for (char32_t codePoint = 1; codePoint < 0x10000; ++codePoint) {
    if (codePoint >= 0xD800 && codePoint < 0xE000) continue;
    std::string utf8;
    if (codePoint < 0x80) {
      utf8 = {static_cast<char>(codePoint)};
    } else if (codePoint < 0x800) {
      utf8 = {static_cast<char>(0xC0 | codePoint >> 6),
              static_cast<char>(0x80 | (codePoint & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | codePoint >> 12),
              static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)),
              static_cast<char>(0x80 | (codePoint & 0x3F))};
    }
    Cp932Codec codec("UTF-8");
    const Converted in = codec.ToRun(utf8);
    if (!in.problem.empty()) continue;
    ++taken;
    ASSERT_EQ(codec.FromRun(in.view()).view(), utf8) << "U+" << std::hex << +codePoint;
  }
  // ASCII, the half-width katakana and the characters of JIS X 0208 and its
  // vendor extensions: well over 7000.
  EXPECT_GT(taken, 7000);
}

// Given back as the very bytes, so that no copy is made of a large text.
TEST(RawCodec, PassesEveryByteUntouched) {
  const std::string bytes("\x81\r\n\0\xFF\n", 6);
  RawCodec codec;
  for (const Converted& converted : {codec.ToRun(bytes), codec.FromRun(bytes)}) {
    EXPECT_TRUE(converted.given());
    EXPECT_EQ(converted.view().data(), bytes.data());
    EXPECT_EQ(converted.view(), bytes);
  }
}

}  // namespace
}  // namespace zanfo::linux_edge
