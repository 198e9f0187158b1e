// Lines filled with any mix of the line-breaking rules, the quote
// continuation, the paragraph reflow and hanging punctuation, over Unicode
// text on code page 932, in UTF-8 fed in pieces cut anywhere, in UTF-16 and,
// where the code page holds the text, in its bytes through the byte run:
// - the pieces, the whole text and every form fill alike;
// - any bytes, read as the code page's, fill in the byte run through the
//   engine of 8-bit units as through the engine of 16-bit units, which
//   takes them widened and takes no shortcut;
// - the text comes back whole: what the fill may take out is spaces and
//   tabs, line ends, quote marks and the configured quote mark's
//   characters, and U+3000 indentation, where lines break and join;
// - a written line is wider than the width only when it holds a single
//   unit after its prefix (no place to break), with one hanging 。 or 、, or
//   when its prefix alone is as wide as the width;
// - a text of lines without marks, indentation or bullets, filled with the
//   quote continuation alone, is wrapped at the exact width as the byte wrap
//   wraps it.
// - with the rules and the reflow, a paragraph of words and of Japanese,
//   Chinese and Korean text, filled without a quote mark, fills to itself
//   again at the same width.
// The texts stay shorter than the room the filler holds a line in.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/fill/character_line.h"
#include "core/fill/cluster_traits.h"
#include "core/unicode/character_properties.h"
#include "core/unicode/line_break.h"
#include "core/unicode/utf.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "support.h"
#include "support/fill_keys.h"
#include "support/hex.h"
#include "support/unicode_quoting.h"
#include "unicode_text.h"

namespace zanfo::fuzz {
namespace {

constexpr std::size_t kMaxText = 2000;
constexpr int kTabStop = 8;

using test::kContinuation;
using test::kHanging;
using test::kReflow;
using test::kRules;

// Characters where the rules for marks, clusters, widths, breaks and
// paragraphs differ.
char32_t PickCodePoint(FuzzedDataProvider& input) {
  static constexpr char32_t kSingles[] = {
      U' ', U' ', U' ', U'\t', U'>', U'|', U'\uFF1E', U'=', U'\u3000',    // blanks and marks
      U'\r', U'\n', U'\r', U'\n',                                          // line ends
      U'/', U':', U'.', U',', U'-', U'$', U'(', U')', U'%', U'"', U'*',    // URLs, numbers, bullets
      U'「', U'」', U'。', U'、', U'ー', U'ぁ', U'ッ', U'・', U'！', U'》',  // Japanese punctuation, CJ
      U'①', U'│', U'＿', U'S',                                             // bullets, box drawing
      U'\u200D', U'\u0301', U'\uFE0F', U'\u00A0',                          // ZWJ, marks, spaces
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

// Whether `c` keeps a line from being filled whole, as the fill takes a
// line of characters that are each a cluster of their own: blanks that
// indent, characters that join a cluster.
bool KeepsLineInClusters(char32_t c) {
  return c == U'\t' || c == U'\u3000' || c == U'\u200D' || c == U'\u0301' || c == U'\uFE0F' ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0x1F1E6 && c <= 0x1F1E9) || (c >= 0xAC00 && c <= 0xAC0F);
}

std::vector<char32_t> CodePointsOf(std::string_view utf8) {
  std::vector<char32_t> codePoints;
  for (const char* at = utf8.data(); at != utf8.data() + utf8.size();) {
    const unicode::Decoded decoded = unicode::Utf8::Decode(at, utf8.data() + utf8.size());
    codePoints.push_back(decoded.codePoint);
    at += decoded.units;
  }
  return codePoints;
}

std::u16string Utf16Of(std::string_view utf8) {
  std::u16string text;
  for (const char32_t c : CodePointsOf(utf8)) {
    std::array<char16_t, 2> units{};
    text.append(units.data(), unicode::Utf16::Encode(c, units.data()));
  }
  return text;
}

// The characters that no fill may take out, in their order.
std::u32string Skeleton(std::string_view utf8, std::string_view quoteMark) {
  const std::vector<char32_t> marks = CodePointsOf(quoteMark);
  std::u32string kept;
  for (const char32_t c : CodePointsOf(utf8)) {
    const bool takenOut = c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'>' || c == U'\uFF1E' ||
                          c == U'|' || c == U'\u3000' || std::find(marks.begin(), marks.end(), c) != marks.end();
    if (!takenOut) kept += c;
  }
  return kept;
}

// The written lines of a quoted text, without their quote marks.
std::vector<std::string> WrittenLines(std::string_view quoted, const test::UnicodeSettings& settings) {
  const bool crLfAlone = settings.lines.lineEnds == LineEnds::kCrLf;
  std::vector<std::string> lines;
  for (std::string& line : Split(quoted, crLfAlone ? "\r\n" : "\n")) {
    if (!crLfAlone && line.ends_with('\r')) line.pop_back();
    Require(line.starts_with(settings.quoteMark), "every line begins with the quote mark");
    lines.push_back(line.substr(settings.quoteMark.size()));
  }
  return lines;
}

bool Is(const TextCluster& cluster, char32_t c) { return cluster.characters.size() == 1 && cluster.characters[0] == c; }

bool IsBlank(const TextCluster& cluster) { return Is(cluster, U' ') || Is(cluster, U'\t') || Is(cluster, U'\u3000'); }

// Where a list item's bullet that may begin at `at` ends, with the blanks
// after it; `at` when there is none. It may take more for a bullet than the
// fill does, never less.
std::size_t BulletEnd(const std::vector<TextCluster>& line, std::size_t at) {
  const auto single = [&](std::size_t cluster) {
    return cluster < line.size() && line[cluster].characters.size() == 1 ? line[cluster].characters[0] : U'\0';
  };
  const auto in = [&](std::u32string_view set, std::size_t cluster) {
    return single(cluster) != U'\0' && set.find(single(cluster)) != std::u32string_view::npos;
  };
  const auto digits = [&](std::size_t from) {
    while (in(U"0123456789０１２３４５６７８９一二三四五六七八九十", from)) ++from;
    return from;
  };
  std::size_t end = at;
  const char32_t first = single(at);
  bool wide = first >= 0x2000;
  if (in(U"-*+・•●○■□◆◇※→★☆◎〇▼▽▲△", at) || (first >= U'①' && first <= U'⑳') ||
      (first >= U'㉑' && first <= U'㉟') || (first >= U'㊱' && first <= U'㊿')) {
    end = at + 1;
  } else if (in(U"(（", at) && digits(at + 1) > at + 1 && in(U")）", digits(at + 1))) {
    end = digits(at + 1) + 1;
  } else if (digits(at) > at && in(U".)．）、", digits(at))) {
    end = digits(at) + 1;
  } else if (first != U'\0' && single(at + 1) == U')') {
    end = at + 2;
  }
  for (std::size_t cluster = at; cluster < end; ++cluster) wide = wide || single(cluster) >= 0x2000;
  const bool blankAfter = end < line.size() && IsBlank(line[end]);
  if (end == at || (!blankAfter && !wide)) return at;
  while (end < line.size() && IsBlank(line[end])) ++end;
  return end;
}

// The clusters at the start of a written line that are blanks, marks or the
// configured quote mark.
std::size_t MarksEnd(const std::vector<TextCluster>& line, std::string_view quoteMark) {
  std::size_t at = 0;
  while (at < line.size()) {
    std::string candidate;
    std::size_t end = at;
    while (end < line.size() && candidate.size() < quoteMark.size()) candidate += line[end++].utf8;
    if (!quoteMark.empty() && candidate == quoteMark) {
      at = end;
    } else if (Is(line[at], U' ') || Is(line[at], U'\t') || Is(line[at], U'\u3000') || Is(line[at], U'>') ||
               Is(line[at], U'\uFF1E') || Is(line[at], U'|')) {
      ++at;
    } else {
      break;
    }
  }
  return at;
}

// The clusters at the start of a written line that may be its prefix: its
// marks, and a bullet.
std::size_t PrefixOf(const std::vector<TextCluster>& line, std::string_view quoteMark) {
  return BulletEnd(line, MarksEnd(line, quoteMark));
}

// The clusters of a written line: its marks apart from its text, as a
// combining mark that begins the text of a wrapped line belongs to the text,
// not to the last mark before it. A bullet is one only as a cluster of its
// own: a character that extends it makes it text.
std::vector<TextCluster> WrittenClusters(const std::vector<char32_t>& line, std::string_view quoteMark,
                                         CodePage& converter) {
  std::vector<TextCluster> characters;
  for (const char32_t c : line) characters.push_back(ClustersOf({c}, converter).front());
  const std::size_t marks = MarksEnd(characters, quoteMark);
  std::vector<TextCluster> clusters = ClustersOf({line.begin(), line.begin() + static_cast<std::ptrdiff_t>(marks)},
                                                 converter);
  for (TextCluster& cluster : ClustersOf({line.begin() + static_cast<std::ptrdiff_t>(marks), line.end()}, converter)) {
    clusters.push_back(std::move(cluster));
  }
  return clusters;
}

// The columns of `clusters`, with tabs at their stops after the quote mark;
// tabs one column wide when `tabStops` is false.
int ColumnsOf(const std::vector<TextCluster>& clusters, std::size_t end, int quoteMarkColumns,
              bool tabStops = true) {
  int column = 0;
  for (std::size_t at = 0; at < end; ++at) {
    const bool tab = tabStops && Is(clusters[at], U'\t');
    column += tab ? kTabStop - (quoteMarkColumns + column) % kTabStop : clusters[at].width;
  }
  return column;
}

// Whether a line may break anywhere in clusters `begin` to the end of
// `line`, other than before the first of them, as the fill may: with the
// rules, a place inside a token (between two characters that are neither
// blank nor joined without spaces, or before a quote-mark character) counts
// only in a token wider than `room`.
bool HasPlaceToBreak(const std::vector<TextCluster>& line, std::size_t begin, bool rules, int room) {
  if (!rules) {
    for (std::size_t at = begin + 1; at < line.size(); ++at) {
      if (!Is(line[at], U' ') && !Is(line[at], U'\t')) return true;
    }
    return false;
  }
  unicode::LineBreaker breaker(unicode::LineBreakRules::kStrictJapanese);
  std::vector<std::size_t> clusterOf;
  std::vector<bool> breaksBefore(line.size() + 1, false);
  const auto learn = [&](const unicode::BreakOpportunities& opportunities) {
    for (const unicode::BreakOpportunity& at : opportunities) {
      // After a lone CR, VT or FF, a character of the line here, a break is
      // no better than elsewhere, and where two lines join none falls
      // before the space put in between.
      if (at.mandatory) continue;
      if (clusterOf[at.position - 1] != clusterOf[at.position]) breaksBefore[clusterOf[at.position]] = true;
    }
  };
  for (std::size_t at = begin; at < line.size(); ++at) {
    for (const char32_t c : line[at].characters) {
      clusterOf.push_back(at);
      learn(breaker.Feed(clusterOf.size() - 1, c));
    }
  }
  learn(breaker.Finish());
  const auto traits = [&](std::size_t at) {
    const char32_t first = line[at].characters[0];
    return fill::TraitsOf(first, unicode::RecordNumberOf(first), line[at].characters.size(), !line[at].heldWidths.empty());
  };
  const auto inside = [&](std::size_t at) {
    constexpr std::uint8_t kApart = fill::kBlank | fill::kTight;
    return ((traits(at - 1) & kApart) == 0 && (traits(at) & kApart) == 0) || (traits(at) & fill::kMarkCharacter) != 0;
  };
  std::size_t token = begin;
  int tokenWidth = 0;
  bool insidePlace = false;
  for (std::size_t at = begin; at <= line.size(); ++at) {
    if (at > begin && (at == line.size() || (breaksBefore[at] && !inside(at)))) {
      if (at < line.size() || (insidePlace && tokenWidth > room)) return true;
      token = at;
      tokenWidth = 0;
      insidePlace = false;
    }
    if (at == line.size()) break;
    if (at > token && breaksBefore[at]) insidePlace = true;
    tokenWidth += line[at].width;
  }
  return false;
}

// Whether a line may begin with a list item's bullet: a character that can
// be one or begin one, or a letter before ')'.
bool MayBeginWithBullet(std::string_view line) {
  const std::vector<char32_t> characters = CodePointsOf(line);
  if (characters.empty()) return false;
  const char32_t first = characters[0];
  const std::u32string_view starters = U"-*+(・•●○■□◆◇※→★☆◎〇▼▽▲△（0123456789０１２３４５６７８９一二三四五六七八九十";
  return starters.find(first) != std::u32string_view::npos || (first >= U'①' && first <= U'⑳') ||
         (first >= U'㉑' && first <= U'㉟') || (first >= U'㊱' && first <= U'㊿') ||
         (characters.size() > 1 && characters[1] == U')');
}

bool HangsPunctuation(const TextCluster& cluster) {
  return Is(cluster, U'。') || Is(cluster, U'、') || Is(cluster, U'，') || Is(cluster, U'．') ||
         Is(cluster, U'｡') || Is(cluster, U'､');
}

// Drops the spaces and tabs that end `line`.
void DropTrailingBlanks(std::vector<TextCluster>& line) {
  while (!line.empty() && (Is(line.back(), U' ') || Is(line.back(), U'\t'))) line.pop_back();
}

void CheckWidths(std::string_view text, std::string_view quoted, const test::UnicodeSettings& settings, int keys,
                 CodePage& converter) {
  const int quoteMarkColumns = ColumnsOf(ClustersOf(CodePointsOf(settings.quoteMark), converter),
                                         ClustersOf(CodePointsOf(settings.quoteMark), converter).size(), 0);
  for (const std::string& written : WrittenLines(quoted, settings)) {
    std::vector<TextCluster> line = WrittenClusters(CodePointsOf(written), settings.quoteMark, converter);
    // A bullet's blanks are its prefix's even where the line ends after them.
    const std::size_t prefixWithBlanks = PrefixOf(line, settings.quoteMark);
    // Spaces and tabs at the end never count towards the width: those the
    // text had before its own line end stay.
    DropTrailingBlanks(line);
    const int columns = ColumnsOf(line, line.size(), quoteMarkColumns);
    if (columns <= settings.lineWidth) continue;
    // The clusters as the text has them: a blank that a mark joins is no
    // indentation. Without the rules and the reflow, a line without a prefix
    // is wrapped as the byte wrap does, with a tab one column wide.
    std::vector<TextCluster> whole = ClustersOf(CodePointsOf(written), converter);
    DropTrailingBlanks(whole);
    const bool tabStops = (keys & (kRules | kReflow)) != 0;
    if (ColumnsOf(whole, whole.size(), quoteMarkColumns, tabStops) <= settings.lineWidth) continue;
    const std::size_t prefix = std::min(prefixWithBlanks, line.size());
    const int prefixColumns = ColumnsOf(line, prefix, quoteMarkColumns);
    if (prefixColumns >= settings.lineWidth) continue;
    if ((keys & (kRules | kHanging)) == (kRules | kHanging) && HangsPunctuation(line.back()) &&
        columns - line.back().width <= settings.lineWidth) {
      continue;
    }
    // A token too wide for the line after the prefix that each wrapped line
    // repeats breaks inside.
    const int room = settings.lineWidth - ((keys & (kContinuation | kReflow)) != 0 ? prefixColumns : 0);
    Require(!HasPlaceToBreak(line, prefix, (keys & kRules) != 0, room), "a line wider than the width has nowhere to break",
            [&] {
              return "width " + std::to_string(settings.lineWidth) + ", keys " + std::to_string(keys) + ", line " +
                     test::Hex(written) + "\nof " + test::Hex(quoted) + "\nfrom " + test::Hex(text);
            });
  }
}

// Text that code page 932 holds, in its bytes through the byte stages in
// pieces: it is filled as its UTF-8 is.
void CheckHeldBytes(const std::string& text, const std::string& filled, const test::UnicodeSettings& settings,
                    const Cutter& cuts, CodePage& converter) {
  const posix::Recoded bytes = posix::Recode(text, "UTF-8", "CP932");
  const posix::Recoded quoteMark = posix::Recode(settings.quoteMark, "UTF-8", "CP932");
  if (!bytes.complete() || !quoteMark.complete()) return;
  const posix::Recoded expected = posix::Recode(filled, "UTF-8", "CP932");
  Require(expected.complete(), "the filled text reads back in the code page");
  test::UnicodeSettings byteSettings = settings;
  byteSettings.quoteMark = quoteMark.text;
  const std::string quoted = test::QuoteBytes(bytes.text, byteSettings, converter, cuts(bytes.text.size()));
  Require(quoted == expected.text, "the byte run fills as the Unicode text is filled",
          [&] { return Difference(expected.text, quoted); });
}

// Any bytes, read as the code page's: their UTF-8 is mostly lead bytes with
// trail bytes that pair or not, CR LF after a lead byte, and bytes that stand
// for no character.
void CheckAnyBytes(const std::string& text, const test::UnicodeSettings& settings, const Cutter& cuts,
                   CodePage& converter) {
  const std::string slow = test::QuoteWidenedBytes(text, settings, converter);
  const std::string quoted = test::QuoteBytes(text, settings, converter, cuts(text.size()));
  Require(quoted == slow, "the byte run fills any bytes alike in either engine", [&] {
    return "width " + std::to_string(settings.lineWidth) + ", text " + test::Hex(text) + "\n" +
           Difference(slow, quoted);
  });
}

// Small kana, which may not begin a line: a run of them too wide for a line
// is broken where the first fill found room, which filling it again does not
// find.
bool IsSmallKana(char32_t c) {
  constexpr std::u32string_view kSmall = U"ぁぃぅぇぉっゃゅょゎゕゖ";
  return kSmall.find(c) != std::u32string_view::npos;
}

// The letters, digits, kana but the small ones, kanji and Hangul of the
// text, as one paragraph of words one space apart, filled twice.
void CheckFilledAgain(std::string_view text, test::UnicodeSettings settings, CodePage& converter) {
  std::string paragraph;
  for (const char32_t c : CodePointsOf(text)) {
    const bool inWord = (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
                        (c >= 0x3041 && c <= 0x3096 && !IsSmallKana(c)) || (c >= 0x4E00 && c <= 0x9FFF) ||
                        (c >= 0xAC00 && c <= 0xD7A3);
    if (inWord) {
      paragraph += Utf8Of(c);
    } else if (c == U' ' && !paragraph.empty() && paragraph.back() != ' ') {
      paragraph += ' ';
    }
  }
  settings.quoteMark = "";
  settings.kanaFlag = 0;
  const std::string once = test::QuoteUtf8(paragraph, settings, converter);
  const std::string twice = test::QuoteUtf8(once, settings, converter);
  Require(twice == once, "a filled paragraph fills to itself", [&] { return Difference(once, twice); });
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  static posix::IconvCodePage converter(932, "CP932");
  const Cutter cuts(input);
  test::UnicodeSettings settings;
  settings.quoteMark = input.PickValueInArray({"", "> ", "》", "=>", " "});
  settings.lineWidth = input.ConsumeIntegralInRange(1, 40);
  int keys = input.ConsumeIntegralInRange(1, 15);
  if ((keys & (kRules | kContinuation | kReflow)) == 0) keys |= kRules;
  settings.lineBreakFlag = (keys & kRules) != 0 ? 1 : 0;
  settings.quoteContinuationFlag = (keys & kContinuation) != 0 ? 1 : 0;
  settings.paragraphReflowFlag = (keys & kReflow) != 0 ? 1 : 0;
  settings.hangingPunctuationFlag = (keys & kHanging) != 0 ? 1 : 0;
  settings.kanaFlag = input.ConsumeBool() ? 1 : 0;
  const bool lfLineEnds = input.ConsumeBool();
  settings.lines.lineEnds = lfLineEnds ? LineEnds::kLfOrCrLf : LineEnds::kCrLf;
  // Half the texts are lines the fill may take whole.
  const bool wholeLines = input.ConsumeBool();
  // Half of those are plain words, which the fill breaks without the line
  // breaker.
  const bool plainWords = wholeLines && input.ConsumeBool();
  std::string text;
  while (input.remaining_bytes() > 0 && text.size() < kMaxText) {
    char32_t c = PickCodePoint(input);
    while (wholeLines && KeepsLineInClusters(c)) c = PickCodePoint(input);
    const auto plain = [](char32_t k) { return fill::IsPlainWordCharacter(k) || k == U'\r' || k == U'\n'; };
    while (plainWords && !plain(c) && input.remaining_bytes() > 0) c = PickCodePoint(input);
    // Linux text without CR: every LF ends a line, and so does every break.
    if (lfLineEnds && c == U'\r') continue;
    text += Utf8Of(c);
    // Lines to take whole end with CR LF where only that ends a line.
    if (wholeLines && c == U'\r') text += '\n';
  }

  const std::string filled = test::QuoteUtf8(text, settings, converter);
  const std::string inPieces = test::QuoteUtf8(text, settings, converter, cuts(text.size()));
  Require(inPieces == filled, "a text in pieces fills as the whole text does",
          [&] { return Difference(filled, inPieces); });
  const std::u16string inUtf16 = test::QuoteUtf16(Utf16Of(text), settings, converter, cuts(Utf16Of(text).size()));
  Require(inUtf16 == Utf16Of(filled), "UTF-16 fills as UTF-8 does", [&] {
    std::string utf8;
    for (const char16_t* at = inUtf16.data(); at != inUtf16.data() + inUtf16.size();) {
      const unicode::Decoded decoded = unicode::Utf16::Decode(at, inUtf16.data() + inUtf16.size());
      utf8 += Utf8Of(decoded.codePoint);
      at += std::max<std::size_t>(decoded.units, 1);
    }
    return "width " + std::to_string(settings.lineWidth) + ", keys " + std::to_string(keys) + ", text " +
           test::Hex(text) + "\n" + Difference(filled, utf8);
  });
  if (!lfLineEnds) CheckHeldBytes(text, filled, settings, cuts, converter);
  CheckAnyBytes(text, settings, cuts, converter);

  // The lines are filled after the kana conversion: the text comes back as
  // converted, which the engine gives unwrapped.
  const test::UnicodeSettings converting{"", -1, settings.kanaFlag, settings.lines};
  const std::string converted = test::QuoteUtf8(text, converting, converter);
  Require(Skeleton(filled, settings.quoteMark) == Skeleton(converted, settings.quoteMark),
          "the text comes back whole", [&] { return Difference(converted, filled); });
  CheckWidths(converted, filled, settings, keys, converter);

  if ((keys & kRules) != 0 && (keys & kReflow) != 0) CheckFilledAgain(text, settings, converter);

  if ((keys & (kRules | kReflow)) == 0) {
    bool prefixed = false;
    for (const std::string& line : WrittenLines(converted, converting)) {
      prefixed = prefixed || PrefixOf(ClustersOf(CodePointsOf(line), converter), settings.quoteMark) != 0 ||
                 MayBeginWithBullet(line);
    }
    test::UnicodeSettings unfilled = settings;
    unfilled.quoteContinuationFlag = 0;
    if (!prefixed) {
      const std::string wrapped = test::QuoteUtf8(text, unfilled, converter);
      Require(filled == wrapped, "lines without a prefix are wrapped at the exact width",
              [&] { return Difference(wrapped, filled); });
    }
  }
}

}  // namespace zanfo::fuzz
