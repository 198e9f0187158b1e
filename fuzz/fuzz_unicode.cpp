// The engine over Unicode text, in UTF-8, on code pages 932, 936 and 1252,
// fed in pieces cut anywhere.
//
// Half the inputs are text the code page holds throughout: quoted, it must
// give exactly what the code page's bytes give through the byte run, read
// back. The other half is any text, bytes that are not UTF-8 among it: it
// must come back unchanged but for the line ends and quote marks put in. A
// break falls only between characters the code page holds or around a whole
// cluster it does not hold, and only where the next one would not fit; no
// line is wider than the width, but for a wide cluster alone at width 1.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/posix/iconv_code_page.h"
#include "platform/posix/recode.h"
#include "support.h"
#include "unicode_text.h"
#include "support/hex.h"
#include "support/unicode_quoting.h"

namespace zanfo::fuzz {
namespace {

std::string IconvName(std::uint32_t codePage) { return "CP" + std::to_string(codePage); }

// A character the code page holds: its bytes there, and its UTF-8.
struct Held {
  std::string bytes;
  std::string utf8;
};

// Every character the code page holds, and the line ends.
const std::vector<Held>& Alphabet(std::uint32_t codePage, CodePage& converter) {
  static std::map<std::uint32_t, std::vector<Held>> alphabets;
  std::vector<Held>& alphabet = alphabets[codePage];
  if (!alphabet.empty()) return alphabet;
  alphabet = {{"\r\n", "\r\n"}, {"\r", "\r"}, {"\n", "\n"}};
  for (unsigned code = 1; code <= 0xFFFF; ++code) {
    const CodePageChar character{static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(code > 0xFF ? 2 : 1)};
    if (character.length == 2 && !converter.leadBytes()[code >> 8]) continue;
    if (character.length == 1 && converter.leadBytes()[code]) continue;
    const std::optional<char32_t> c = converter.ToUnicode(character);
    if (!c || converter.FromUnicode(*c) != character) continue;
    std::string bytes(character.length == 2 ? 1 : 0, static_cast<char>(code >> 8));
    bytes += static_cast<char>(code & 0xFF);
    alphabet.push_back({bytes, Utf8Of(*c)});
  }
  return alphabet;
}

void CheckHeldText(FuzzedDataProvider& input, std::uint32_t codePage, CodePage& converter) {
  const Cutter cuts(input);
  const std::vector<Held>& alphabet = Alphabet(codePage, converter);
  test::UnicodeSettings settings;
  settings.quoteMark = input.PickValueInArray({"", "> ", "| "});
  settings.lineWidth = input.ConsumeIntegralInRange(-1, 40);
  // Code page 1252 would convert its letters into bytes it cannot read back.
  settings.kanaFlag = codePage != 1252 && input.ConsumeBool() ? 1 : 0;
  std::string bytes;
  std::string utf8;
  // Lines of a few dozen characters, which the engine reads at once after
  // the first, where the alphabet alone would make one long line.
  while (input.remaining_bytes() > 0) {
    const bool lineEnd = input.ConsumeIntegralInRange(0, 31) == 0;
    const Held& held = lineEnd ? alphabet[0] : alphabet[input.ConsumeIntegral<std::uint16_t>() % alphabet.size()];
    bytes += held.bytes;
    utf8 += held.utf8;
  }
  const posix::Recoded expected =
      posix::Recode(test::QuoteBytes(bytes, settings, converter), IconvName(codePage), "UTF-8");
  Require(expected.complete(), "the byte run's result reads back");
  const std::string quoted = test::QuoteUtf8(utf8, settings, converter, cuts(utf8.size()));
  Require(quoted == expected.text, "held text quotes as its bytes do",
          [&] { return Difference(expected.text, quoted); });
}

// Code points from the ranges where the rules for clusters and widths differ.
char32_t PickCodePoint(FuzzedDataProvider& input) {
  struct Range {
    char32_t first;
    char32_t last;
  };
  static constexpr std::array<Range, 17> kRanges = {{
      {0x20, 0x7E},        // ASCII
      {0x0A, 0x0D},        // LF, controls, CR
      {0x00, 0x1F},        // controls, NUL among them
      {0xA0, 0x17F},       // Latin letters, ¥, é
      {0x300, 0x36F},      // combining marks
      {0x3040, 0x30FF},    // hiragana and katakana
      {0x4E00, 0x4E2F},    // kanji
      {0xFF61, 0xFF9F},    // half-width katakana and sound marks
      {0x1100, 0x11FF},    // Hangul jamo
      {0xAC00, 0xAC2F},    // Hangul syllables
      {0x200C, 0x200D},    // ZWNJ, ZWJ
      {0xFE0E, 0xFE0F},    // variation selectors
      {0x1F1E6, 0x1F1FF},  // regional indicators
      {0x1F600, 0x1F64F},  // emoji
      {0x1F3FB, 0x1F3FF},  // skin tone modifiers
      {0x20000, 0x2000F},  // CJK extension B
      {kNotUtf8 + 0x80, kNotUtf8 + 0xC1},  // continuation bytes alone, C0, C1
  }};
  const Range range = kRanges[input.ConsumeIntegralInRange<std::size_t>(0, kRanges.size() - 1)];
  return input.ConsumeIntegralInRange<char32_t>(range.first, range.last);
}

// What the text is made of for the wrapping: each character the code page
// holds as the width of its bytes, and each cluster it does not hold whole.
struct Unit {
  std::string utf8;
  int width;
};

// The units of one line of text.
std::vector<Unit> Units(const std::vector<char32_t>& line, CodePage& converter) {
  std::vector<Unit> units;
  for (const TextCluster& cluster : ClustersOf(line, converter)) {
    if (cluster.heldWidths.empty()) {
      units.push_back({cluster.utf8, cluster.width});
      continue;
    }
    for (std::size_t character = 0; character < cluster.characters.size(); ++character) {
      units.push_back({Utf8Of(cluster.characters[character]), cluster.heldWidths[character]});
    }
  }
  return units;
}

// Checks the lines that one line of text became.
void CheckLine(const std::vector<Unit>& units, const std::vector<std::string>& lines, int width) {
  std::string text;
  for (const Unit& unit : units) text += unit.utf8;
  const auto where = [&](std::size_t index) { return WhereInLine(text, index, lines[index]); };
  std::size_t next = 0;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    std::string_view rest = lines[index];
    int columns = 0;
    const std::size_t first = next;
    while (!rest.empty()) {
      Require(next < units.size() && rest.starts_with(units[next].utf8), "a line breaks only between units",
              [&] { return where(index); });
      columns += units[next].width;
      rest.remove_prefix(units[next++].utf8.size());
    }
    if (width <= 0) continue;
    const bool aloneAndWide = width == 1 && next == first + 1 && units[first].width == 2;
    Require(columns <= width || aloneAndWide, "no line is wider than the width",
            [&] { return where(index) + ", " + std::to_string(columns) + " wide"; });
    if (index + 1 < lines.size()) {
      Require(next < units.size() && columns + units[next].width > width, "a line breaks only where it must",
              [&] { return where(index) + ", " + std::to_string(columns) + " wide"; });
    }
  }
  Require(next == units.size(), "every unit of the line comes back");
  Require(width > 0 || lines.size() == 1, "without a width no line is broken");
}

void CheckAnyText(FuzzedDataProvider& input, CodePage& converter) {
  const Cutter cuts(input);
  test::UnicodeSettings settings;
  settings.quoteMark = input.PickValueInArray({"", "> ", "▶ ", "＞＞"});
  settings.lineWidth = input.ConsumeIntegralInRange(-1, 12);
  const bool lfLineEnds = input.ConsumeBool();
  std::vector<char32_t> codePoints;
  while (input.remaining_bytes() > 0) {
    const char32_t c = PickCodePoint(input);
    if (lfLineEnds && c == U'\r') continue;
    codePoints.push_back(c);
  }
  // Linux text without CR: every LF ends a line, and so does every break.
  settings.lines.lineEnds = lfLineEnds ? LineEnds::kLfOrCrLf : LineEnds::kCrLf;
  std::string text;
  for (const char32_t c : codePoints) text += Utf8Of(c);

  const std::string quoted = test::QuoteUtf8(text, settings, converter, cuts(text.size()));
  const std::string lineEnd = lfLineEnds ? "\n" : "\r\n";
  std::vector<std::string> lines = Split(quoted, lineEnd);
  for (std::string& line : lines) {
    Require(line.starts_with(settings.quoteMark), "every line begins with the quote mark");
    line.erase(0, settings.quoteMark.size());
  }
  // The lines of the text, each checked against the lines it became.
  std::vector<std::vector<char32_t>> textLines(1);
  for (std::size_t at = 0; at < codePoints.size(); ++at) {
    const bool crLf = codePoints[at] == U'\r' && at + 1 < codePoints.size() && codePoints[at + 1] == U'\n';
    if (lfLineEnds ? codePoints[at] == U'\n' : crLf) {
      textLines.emplace_back();
      at += crLf ? 1 : 0;
    } else {
      textLines.back().push_back(codePoints[at]);
    }
  }
  std::size_t line = 0;
  for (const std::vector<char32_t>& textLine : textLines) {
    const std::vector<Unit> units = Units(textLine, converter);
    std::string whole;
    for (const Unit& unit : units) whole += unit.utf8;
    std::vector<std::string> became;
    std::size_t length = 0;
    do {
      Require(line < lines.size(), "every line of the text comes back");
      became.push_back(lines[line]);
      length += lines[line++].size();
    } while (length < whole.size());
    CheckLine(units, became, settings.lineWidth);
  }
  Require(line == lines.size(), "nothing comes back but the text");
}

}  // namespace

void TestOneInput(FuzzedDataProvider& input) {
  const std::uint32_t codePage = PickCodePage(input);
  static std::map<std::uint32_t, posix::IconvCodePage> converters;
  posix::IconvCodePage& converter =
      converters.try_emplace(codePage, codePage, IconvName(codePage)).first->second;
  if (input.ConsumeBool()) {
    CheckHeldText(input, codePage, converter);
  } else {
    CheckAnyText(input, converter);
  }
}

}  // namespace zanfo::fuzz
