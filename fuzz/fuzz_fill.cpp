// Lines filled by the line-breaking rules, the quote continuation or both,
// over Unicode text in UTF-8 fed in pieces cut anywhere, on code page 932;
// and, where the code page holds the text, over its bytes through the byte
// run and through the engine in pieces, which must give the same bytes.
//
// For each line of the text:
// - it comes back whole, and each line it became begins with its marks
//   (with the quote continuation; none without);
// - a line breaks only between units: where the line-breaking rules allow a
//   break between two clusters, or between any two clusters without them;
// - greedily: each unit after the first on a line fitted within the width
//   when it came, spaces at its end not counted with the rules, and the unit
//   after a break would not have;
// - a line without marks and without the rules comes out as the byte wrap
//   makes it.
// The texts stay shorter than what the filler may hold back.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/unicode/line_break.h"
#include "core/unicode/utf.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "support.h"
#include "support/hex.h"
#include "support/unicode_quoting.h"
#include "unicode_text.h"

namespace zanfo::fuzz {
namespace {

// Below the room the filler holds marks and undecided units in.
constexpr std::size_t kMaxText = 2000;

// Characters where the rules for marks, clusters, widths and breaks differ.
char32_t PickCodePoint(FuzzedDataProvider& input) {
  static constexpr char32_t kSingles[] = {
      U' ', U' ', U'\t', U'>', U'|', U'\uFF1E', U'=',                    // blanks and marks
      U'\r', U'\n', U'\r',                                                 // line ends
      U'/', U':', U'.', U',', U'-', U'$', U'(', U')', U'%', U'"',          // URLs, numbers
      U'「', U'」', U'。', U'、', U'ー', U'ぁ', U'ッ', U'・', U'！', U'》',  // Japanese punctuation, CJ
      U'\u200D', U'\u0301', U'\uFE0F', U'\u3000', U'\u00A0',              // ZWJ, marks, spaces
  };
  struct Range {
    char32_t first;
    char32_t last;
  };
  static constexpr Range kRanges[] = {
      {U'a', U'z'},          {U'0', U'9'},          {0x3041, 0x3096},  // hiragana
      {0x4E00, 0x4E0F},      {0xFF61, 0xFF9F},      {0xAC00, 0xAC0F},  // kanji, half-width kana, Hangul
      {0x1F466, 0x1F469},    {0x1F3FB, 0x1F3FF},    {0x1F1E6, 0x1F1E9},  // family, skin tones, flags
      {0x0E01, 0x0E0F},                                                // Thai
  };
  if (input.ConsumeBool()) return input.PickValueInArray(kSingles);
  const Range range = input.PickValueInArray(kRanges);
  return input.ConsumeIntegralInRange<char32_t>(range.first, range.last);
}

// The lines of a quoted text, without their quote marks.
std::vector<std::string> QuotedLines(std::string_view quoted, const test::UnicodeSettings& settings,
                                     std::string_view lineEnd) {
  std::vector<std::string> lines = Split(quoted, lineEnd);
  for (std::string& line : lines) {
    Require(line.starts_with(settings.quoteMark), "every line begins with the quote mark");
    line.erase(0, settings.quoteMark.size());
  }
  return lines;
}

// The number of clusters at the start of `line` that are its marks.
std::size_t MarksOf(const std::vector<TextCluster>& line, std::string_view quoteMark) {
  const auto is = [](const TextCluster& cluster, char32_t c) {
    return cluster.characters.size() == 1 && cluster.characters[0] == c;
  };
  std::size_t marks = 0;
  bool markSeen = false;
  for (std::size_t at = 0; at < line.size();) {
    std::string candidate;
    std::size_t end = at;
    while (end < line.size() && candidate.size() < quoteMark.size()) candidate += line[end++].utf8;
    if (!quoteMark.empty() && candidate == quoteMark) {
      at = end;
    } else if (is(line[at], U' ') || is(line[at], U'\t')) {
      ++at;
      if (!markSeen) continue;
    } else if (is(line[at], U'>') || is(line[at], U'\uFF1E') || is(line[at], U'|')) {
      ++at;
    } else {
      break;
    }
    markSeen = true;
    marks = at;
  }
  return marks;
}

struct Unit {
  std::string utf8;
  int width = 0;
  // The width without the spaces at its end, with the rules.
  int counted = 0;
};

// What follows the marks, cut where lines may break.
std::vector<Unit> UnitsOf(const std::vector<TextCluster>& content, bool rules) {
  unicode::LineBreaker breaker(unicode::LineBreakRules::kStrictJapanese);
  std::vector<bool> breaksBefore(content.size() + 1, !rules);
  std::vector<std::size_t> clusterOf;
  for (std::size_t cluster = 0; cluster < content.size(); ++cluster) {
    for (const char32_t c : content[cluster].characters) {
      clusterOf.push_back(cluster);
      if (!rules) continue;
      for (const unicode::BreakOpportunity& at : breaker.Feed(clusterOf.size() - 1, c)) {
        // A break inside a cluster is none.
        if (at.position == 0 || clusterOf[at.position - 1] != clusterOf[at.position]) {
          breaksBefore[clusterOf[at.position]] = true;
        }
      }
    }
  }
  for (const unicode::BreakOpportunity& at : breaker.Finish()) {
    if (clusterOf[at.position - 1] != clusterOf[at.position]) breaksBefore[clusterOf[at.position]] = true;
  }
  std::vector<Unit> units;
  for (std::size_t cluster = 0; cluster < content.size(); ++cluster) {
    if (cluster == 0 || breaksBefore[cluster]) units.emplace_back();
    Unit& unit = units.back();
    unit.utf8 += content[cluster].utf8;
    unit.width += content[cluster].width;
    const bool space = content[cluster].characters.size() == 1 && content[cluster].characters[0] == U' ';
    if (!(rules && space)) unit.counted = unit.width;
  }
  return units;
}

void CheckFilledLine(const std::vector<TextCluster>& line, const std::vector<std::string>& became,
                     const test::UnicodeSettings& settings) {
  const bool rules = settings.lineBreakFlag == 1;
  const std::size_t markCount = settings.quoteContinuationFlag == 1 ? MarksOf(line, settings.quoteMark) : 0;
  std::string marks;
  int marksWidth = 0;
  for (std::size_t at = 0; at < markCount; ++at) {
    marks += line[at].utf8;
    marksWidth += line[at].width;
  }
  const std::vector<Unit> units =
      UnitsOf(std::vector<TextCluster>(line.begin() + static_cast<std::ptrdiff_t>(markCount), line.end()), rules);
  std::string text;
  for (const TextCluster& cluster : line) text += cluster.utf8;
  const auto where = [&](std::size_t index) { return WhereInLine(text, index, became[index]); };
  std::size_t next = 0;
  for (std::size_t index = 0; index < became.size(); ++index) {
    std::string_view rest = became[index];
    Require(rest.starts_with(marks), "each line begins with the marks", [&] { return where(index); });
    rest.remove_prefix(marks.size());
    std::int64_t column = marksWidth;
    const std::size_t first = next;
    while (!rest.empty()) {
      Require(next < units.size() && rest.starts_with(units[next].utf8), "a line breaks only between units",
              [&] { return where(index); });
      Require(next == first || column + units[next].counted <= settings.lineWidth,
              "each unit after the first on a line fits", [&] { return where(index); });
      column += units[next].width;
      rest.remove_prefix(units[next++].utf8.size());
    }
    Require(next > first || units.empty(), "each line takes a unit", [&] { return where(index); });
    if (index + 1 < became.size()) {
      Require(next < units.size() && column + units[next].counted > settings.lineWidth,
              "a line breaks only where the next unit does not fit", [&] { return where(index); });
    }
  }
  Require(next == units.size(), "every unit of the line comes back");
}

// The lines of the output that one line of text, `content` units long
// without its marks, became.
std::vector<std::string> Became(const std::vector<std::string>& lines, std::size_t& line, std::size_t length,
                                std::size_t marksLength) {
  std::vector<std::string> became;
  std::size_t taken = 0;
  do {
    Require(line < lines.size(), "every line of the text comes back");
    became.push_back(lines[line++]);
    taken += became.back().size() - std::min(marksLength, became.back().size());
  } while (taken < length);
  return became;
}

void CheckText(const std::vector<char32_t>& codePoints, const test::UnicodeSettings& settings, const Cutter& cuts,
               CodePage& converter) {
  std::string text;
  for (const char32_t c : codePoints) text += Utf8Of(c);
  const std::string quoted = test::QuoteUtf8(text, settings, converter, cuts(text.size()));
  test::UnicodeSettings unfilled = settings;
  unfilled.lineBreakFlag = 0;
  unfilled.quoteContinuationFlag = 0;
  const std::string byteWrapped = test::QuoteUtf8(text, unfilled, converter);

  const std::string lineEnd = settings.lines.lineEnds == LineEnds::kCrLf ? "\r\n" : "\n";
  const std::vector<std::string> lines = QuotedLines(quoted, settings, lineEnd);
  const std::vector<std::string> wrappedLines = QuotedLines(byteWrapped, settings, lineEnd);
  std::vector<std::vector<char32_t>> textLines(1);
  for (std::size_t at = 0; at < codePoints.size(); ++at) {
    const bool crLf = codePoints[at] == U'\r' && at + 1 < codePoints.size() && codePoints[at + 1] == U'\n';
    if (crLf || (codePoints[at] == U'\n' && settings.lines.lineEnds == LineEnds::kLfOrCrLf)) {
      textLines.emplace_back();
      at += crLf ? 1 : 0;
    } else {
      textLines.back().push_back(codePoints[at]);
    }
  }
  std::size_t line = 0;
  std::size_t wrappedLine = 0;
  for (const std::vector<char32_t>& textLine : textLines) {
    const std::vector<TextCluster> clusters = ClustersOf(textLine, converter);
    const std::size_t markCount =
        settings.quoteContinuationFlag == 1 ? MarksOf(clusters, settings.quoteMark) : 0;
    std::size_t marksLength = 0;
    std::size_t length = 0;
    for (std::size_t at = 0; at < clusters.size(); ++at) (at < markCount ? marksLength : length) += clusters[at].utf8.size();
    const std::vector<std::string> became = Became(lines, line, length, marksLength);
    const std::vector<std::string> wrapped = Became(wrappedLines, wrappedLine, marksLength + length, 0);
    if (markCount == 0 && settings.lineBreakFlag != 1) {
      Require(became == wrapped, "a line without marks or rules is wrapped at the exact width",
              [&] { return Difference(wrapped.front(), became.front()); });
    } else {
      CheckFilledLine(clusters, became, settings);
    }
  }
  Require(line == lines.size(), "nothing comes back but the text");
}

// Text that code page 932 holds, in its bytes through the byte stages in
// pieces: it is filled as its UTF-8 is.
void CheckHeldBytes(const std::string& text, const test::UnicodeSettings& settings, const Cutter& cuts,
                    CodePage& converter) {
  const posix::Recoded bytes = posix::Recode(text, "UTF-8", "CP932");
  const posix::Recoded quoteMark = posix::Recode(settings.quoteMark, "UTF-8", "CP932");
  if (!bytes.complete() || !quoteMark.complete()) return;
  const posix::Recoded expected = posix::Recode(test::QuoteUtf8(text, settings, converter), "UTF-8", "CP932");
  Require(expected.complete(), "the filled text reads back in the code page");
  test::UnicodeSettings byteSettings = settings;
  byteSettings.quoteMark = quoteMark.text;
  const std::string quoted = test::QuoteBytes(bytes.text, byteSettings, converter, cuts(bytes.text.size()));
  Require(quoted == expected.text, "the byte run fills as the Unicode text is filled",
          [&] { return Difference(expected.text, quoted); });
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  static posix::IconvCodePage converter(932, "CP932");
  const Cutter cuts(input);
  test::UnicodeSettings settings;
  settings.quoteMark = input.PickValueInArray({"", "> ", "》", "=>", " "});
  settings.lineWidth = input.ConsumeIntegralInRange(1, 40);
  const int keys = input.ConsumeIntegralInRange(1, 3);
  settings.lineBreakFlag = (keys & 1) != 0 ? 1 : 0;
  settings.quoteContinuationFlag = (keys & 2) != 0 ? 1 : 0;
  settings.kanaFlag = input.ConsumeBool() ? 1 : 0;
  const bool lfLineEnds = input.ConsumeBool();
  settings.lines.lineEnds = lfLineEnds ? LineEnds::kLfOrCrLf : LineEnds::kCrLf;
  std::vector<char32_t> codePoints;
  std::size_t length = 0;
  while (input.remaining_bytes() > 0 && length < kMaxText) {
    const char32_t c = PickCodePoint(input);
    // Linux text without CR: every LF ends a line, and so does every break.
    if (lfLineEnds && c == U'\r') continue;
    codePoints.push_back(c);
    length += Utf8Of(c).size();
  }
  std::string text;
  for (const char32_t c : codePoints) text += Utf8Of(c);
  if (settings.kanaFlag == 1) {
    // The lines are filled after the kana conversion: check them on the
    // converted text, which the engine gives unwrapped.
    test::UnicodeSettings converting{"", -1, 1, settings.lines};
    const std::string converted = test::QuoteUtf8(text, converting, converter);
    std::vector<char32_t> convertedPoints;
    for (const char* at = converted.data(); at != converted.data() + converted.size();) {
      const unicode::Decoded decoded = unicode::Utf8::Decode(at, converted.data() + converted.size());
      convertedPoints.push_back(decoded.codePoint);
      at += decoded.units;
    }
    test::UnicodeSettings filling = settings;
    filling.kanaFlag = 0;
    CheckText(convertedPoints, filling, cuts, converter);
  } else {
    CheckText(codePoints, settings, cuts, converter);
  }
  if (!lfLineEnds) CheckHeldBytes(text, settings, cuts, converter);
}

}  // namespace zanfo::fuzz
