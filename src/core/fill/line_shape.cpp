#include "core/fill/line_shape.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/scan/printable_ascii.h"

namespace zanfo::fill {

namespace {

constexpr std::size_t kRun = 3;

constexpr bool IsRuleCharacter(char32_t c) noexcept {
  return c == U'-' || c == U'=' || c == U'_' || c == U'*' || c == U'+' || c == U'#' || c == U'~';
}

// What two spaces may follow in prose, as typists end a sentence.
constexpr bool EndsSentence(char32_t c) noexcept { return c == U'.' || c == U'!' || c == U'?' || c == U':' || c == U')'; }

// Box drawing, and the block elements drawn with it.
bool IsBoxDrawing(char32_t c) noexcept { return c >= U'\u2500' && c <= U'\u259F'; }

bool IsAnyOf(char32_t c, std::u32string_view set) noexcept { return set.find(c) != std::u32string_view::npos; }
bool IsAsciiLetter(char32_t c) noexcept { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsAsciiDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }
bool IsNameCharacter(char32_t c) noexcept { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == U'-'; }
bool IsIdentifierCharacter(char32_t c) noexcept { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == U'_'; }

char32_t Lower(char32_t c) noexcept { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

// Whether `word` is one of the words of `words`, each ended by a space.
bool IsOneOf(std::u32string_view word, std::u32string_view words) noexcept {
  for (std::size_t at = 0; at < words.size();) {
    const std::size_t end = words.find(U' ', at);
    if (words.substr(at, end - at) == word) return true;
    at = end + 1;
  }
  return false;
}

// The header fields a quoted mail shows at the top of its text, as English
// and Japanese mail programs name them.
constexpr std::u32string_view kHeaderNames =
    U"from to cc bcc subject date reply-to sender message-id in-reply-to references newsgroups organization "
    U"user-agent followup-to sent 件名 差出人 送信者 宛先 日付 送信日時 受信日時 返信先 添付ファイル 重要度 ";
constexpr std::size_t kLongestHeaderName = 12;

// A header: its name, then ':' and a blank, or a full-width colon, or a
// Japanese name and a colon of either width.
template <typename Clusters>
bool IsHeader(const Clusters& line, std::size_t begin) noexcept {
  std::array<char32_t, kLongestHeaderName> name{};
  std::size_t length = 0;
  std::size_t at = begin;
  bool japanese = false;
  for (; at < line.size() && line[at].first != U':' && line[at].first != U'：'; ++at) {
    const char32_t c = line[at].first;
    const bool wide = (line[at].traits & (kTight | kBlank)) == kTight;
    if (length == name.size() || !(IsNameCharacter(c) || wide)) return false;
    japanese = japanese || wide;
    name[length++] = Lower(c);
  }
  if (at == line.size() || length == 0) return false;
  const bool blankAfter = at + 1 == line.size() || (line[at + 1].traits & kBlank) != 0;
  if (!blankAfter && !japanese && line[at].first == U':') return false;
  const std::u32string_view read(name.data(), length);
  return read.starts_with(U"x-") || IsOneOf(read, kHeaderNames);
}

// A section's number of two levels or more, each closed by a dot, then a
// blank: "1.2. ", "2.3.1. ". "1.2 or later" and "1." are not.
template <typename Clusters>
bool IsSectionNumber(const Clusters& line, std::size_t text, std::size_t end) noexcept {
  std::size_t at = text;
  std::size_t levels = 0;
  while (at < end && IsAsciiDigit(line[at].first)) {
    while (at < end && IsAsciiDigit(line[at].first)) ++at;
    if (at == end || line[at].first != U'.') return false;
    ++at;
    ++levels;
  }
  return levels >= 2 && at < end && (line[at].traits & kBlank) != 0;
}

// A heading that begins a paragraph as a list item does, with no bullet to
// hang the lines after it from: 【お知らせ】, 第２条.
template <typename Clusters>
bool IsHeading(const Clusters& line, std::size_t text, std::size_t end) noexcept {
  if (text == end) return false;
  if (line[text].first == U'【') {
    for (std::size_t at = text + 1; at < end; ++at) {
      if (line[at].first == U'】') return true;
    }
    return false;
  }
  constexpr std::size_t kMostDigits = 4;
  if (line[text].first != U'第') return false;
  std::size_t at = text + 1;
  const auto numeral = [&](char32_t c) {
    return IsAsciiDigit(c) || (c >= U'０' && c <= U'９') || IsAnyOf(c, U"一二三四五六七八九十百");
  };
  while (at < end && at - text <= kMostDigits && numeral(line[at].first)) ++at;
  if (at == text + 1 || at == end || !IsAnyOf(line[at].first, U"条章節項款部編")) return false;
  // "第２条　" and "第２条（定義）" head an article; "第２条の規定により" is a sentence.
  ++at;
  return at == end || (line[at].traits & kBlank) != 0 || line[at].first == U'（' || line[at].first == U'(';
}

// The words of a line, up to `kWords` of them, as a shell would read them.
template <typename Clusters>
class Words {
 public:
  static constexpr std::size_t kWords = 3;
  static constexpr std::size_t kLongest = 8;

  Words(const Clusters& line, std::size_t begin, std::size_t end) noexcept {
    std::size_t at = begin;
    for (std::size_t word = 0; word < kWords && at < end; ++word) {
      starts_[word] = at;
      std::size_t length = 0;
      for (; at < end && (line[at].traits & kBlank) == 0; ++at) {
        if (length < kLongest) words_[word][length++] = line[at].first;
      }
      lengths_[word] = length;
      while (at < end && (line[at].traits & kBlank) != 0) ++at;
      count_ = word + 1;
    }
  }

  [[nodiscard]] std::u32string_view operator[](std::size_t word) const noexcept {
    return word < count_ ? std::u32string_view(words_[word].data(), lengths_[word]) : std::u32string_view();
  }
  [[nodiscard]] std::size_t Start(std::size_t word) const noexcept { return starts_[word]; }

 private:
  std::array<std::array<char32_t, kLongest>, kWords> words_{};
  std::array<std::size_t, kWords> lengths_{};
  std::array<std::size_t, kWords> starts_{};
  std::size_t count_ = 0;
};

// A command's option: -v, --build.
bool IsOption(std::u32string_view word) noexcept {
  const std::size_t dashes = word.starts_with(U"--") ? 2 : word.starts_with(U"-") ? 1 : 0;
  return dashes > 0 && word.size() > dashes && IsAsciiLetter(word[dashes]);
}

// A command's name: lower-case letters, digits and -_./, as "cmake" and
// "apt-get" are.
bool IsCommandName(std::u32string_view word) noexcept {
  if (word.empty() || !(IsAsciiLetter(word[0]) && word[0] >= U'a')) return false;
  for (const char32_t c : word) {
    if (!((c >= U'a' && c <= U'z') || IsAsciiDigit(c) || c == U'-' || c == U'_' || c == U'.' || c == U'/')) {
      return false;
    }
  }
  return true;
}

// Whether a word ends with the punctuation of a sentence: ", " and the
// like. A command's own "." stands after a blank.
template <typename Clusters>
bool HasProsePunctuation(const Clusters& line, std::size_t begin, std::size_t end) noexcept {
  for (std::size_t at = begin + 1; at < end; ++at) {
    const bool ends = at + 1 == end || (line[at + 1].traits & kBlank) != 0;
    if (ends && IsAsciiLetter(line[at - 1].first) && IsAnyOf(line[at].first, U",.;:?!")) return true;
  }
  return false;
}

constexpr std::u32string_view kShellConditions = U"if elif while until ";
constexpr std::u32string_view kShellWordsAlone = U"fi done then else esac do { } }; ;; ";
constexpr std::u32string_view kShellWordsAfterSemicolon = U"then do fi done else ";

// Whether the characters at `c` and after it, in the text from `begin` to
// `end`, are what code writes and no sentence does: a shell's ${…}, or a
// semicolon right after a word and before another word, a $, a semicolon
// ("a;b") or a shell's keyword ("; then").
template <typename Clusters>
bool IsCodeSign(const Clusters& line, std::size_t begin, std::size_t end, std::size_t c) noexcept {
  const char32_t here = line[c].first;
  const char32_t next = line[c + 1].first;
  if (here == U'$' && next == U'{') return true;
  if (here != U';' || c == begin || (line[c - 1].traits & kBlank) != 0) return false;
  if (IsAsciiLetter(next) || IsAsciiDigit(next) || next == U'$' || next == U';') return true;
  const Words<Clusters> after(line, c + 2, end);
  return IsOneOf(after[0], kShellWordsAfterSemicolon);
}

// What one walk over a line from its marks to the end of its text finds.
struct Walk {
  // The columns of the whole line.
  std::int64_t width = 0;
  // A tab, a run of three of -=_*+#~, box drawing, or blanks that line up
  // columns.
  bool built = false;
  // A '|' after the marks.
  bool bars = false;
  // In the text: a character that joins without spaces, and IsCodeSign.
  bool tight = false;
  bool codeSign = false;
};

template <typename Clusters>
Walk WalkLine(const Clusters& line, const LinePrefix& prefix, std::size_t end, std::int64_t marks) noexcept {
  const std::size_t text = prefix.bullet;
  Walk walk;
  walk.width = marks;
  std::size_t run = 0;
  // The columns of the blanks that end here, and whether they are spaces
  // alone.
  std::int64_t blanks = 0;
  bool spacesAlone = true;
  // Most characters change nothing: the walk keeps to few branches.
  for (std::size_t at = prefix.marks; at < end; ++at) {
    const auto& cluster = line[at];
    const char32_t c = cluster.first;
    const std::uint8_t traits = cluster.traits;
    walk.width += ColumnsOf(line, at, at + 1, walk.width, 0);
    run = IsRuleCharacter(c) ? run + 1 : 0;
    const bool blank = (traits & (kSpace | kWideSpace)) != 0;
    spacesAlone = blank ? (blanks == 0 || spacesAlone) && (traits & kSpace) != 0 : spacesAlone;
    blanks = blank ? blanks + cluster.columns : 0;
    walk.bars |= c == U'|';
    walk.built |= (traits & kTab) != 0 || run == kRun || IsBoxDrawing(c);
    // Blanks that line up columns: three spaces, U+3000 and more, or two
    // spaces where no sentence ends before them.
    const bool aligns =
        blanks >= static_cast<std::int64_t>(kRun) ||
        (blanks == 2 && spacesAlone && at >= text + 2 && !EndsSentence(line[at - 2].first));
    walk.built |= at > text && aligns;
    walk.tight |= at >= text && (traits & kTight) != 0;
    if ((c == U'$' || c == U';') && at >= text && at + 1 < end && IsCodeSign(line, text, end, at)) {
      walk.codeSign = true;
    }
  }
  return walk;
}

// Whether the text from `begin` to `end` reads as code rather than prose:
// a line of one assignment (VAR=/path), a shell's condition or keyword, a
// semicolon that no sentence writes ("a;b", "; then"), braces that open a
// block or a shell's ${…}, or a command with its options (cmake --build)
// where no sentence's punctuation is. A sentence with a semicolon is prose,
// and so is a line of Japanese, Chinese or Korean text, whatever ASCII it
// holds. `walk` is what the walk over the line found.
template <typename Clusters>
bool ReadsAsCode(const Clusters& line, std::size_t begin, std::size_t end, const Walk& walk) noexcept {
  if (begin == end || walk.tight) return false;
  const Words<Clusters> words(line, begin, end);
  const std::size_t assigned = IsOneOf(words[0], U"export local readonly declare ") ? 1 : 0;
  if (!words[assigned].empty() && words[assigned + 1].empty()) {
    std::size_t at = words.Start(assigned);
    const bool named = IsAsciiLetter(line[at].first) || line[at].first == U'_';
    while (at < end && IsIdentifierCharacter(line[at].first)) ++at;
    if (named && at < end && line[at].first == U'=' && (at + 1 == end || line[at + 1].first != U'=')) return true;
  }
  if (IsOneOf(words[0], kShellConditions) && (words[1] == U"[" || words[1] == U"[[" || words[1] == U"test")) {
    return true;
  }
  if (words[1].empty() && IsOneOf(words[0], kShellWordsAlone)) return true;
  if (IsCommandName(words[0]) && IsOption(words[1]) && !HasProsePunctuation(line, begin, end)) return true;
  if (line[end - 1].first == U'{' && end - begin > 1) return true;
  return walk.codeSign;
}

// A line of printable ASCII from cluster `first` on, each character a
// cluster of one unit, read from its units as the held clusters read: the
// same characters and widths, and the traits that a shape reads.
template <typename Unit>
class AsciiClusters {
 public:
  struct Cluster {
    char32_t first;
    std::uint8_t traits;
    std::uint8_t columns;
  };

  AsciiClusters(const HeldLine<Unit>& line, std::size_t first) noexcept
      : units_(line.UnitsFrom(first).data() - first), size_(line.size()) {}

  // Whether `line` from cluster `first` on is such a line.
  [[nodiscard]] static bool Fits(const HeldLine<Unit>& line, std::size_t first) noexcept {
    const std::basic_string_view<Unit> units = line.UnitsFrom(first);
    return units.size() == line.size() - first &&
           scan::PrintableAsciiRunEnd(units.data(), units.data() + units.size()) == units.data() + units.size();
  }

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] Cluster operator[](std::size_t cluster) const noexcept {
    const auto c = static_cast<char32_t>(units_[cluster]);
    return {c, AsciiTraits(c), 1};
  }

 private:
  // Indexed by cluster: the units before cluster `first` are not read.
  const Unit* units_;
  std::size_t size_;
};

// What the walk over a line of printable ASCII looks for in each byte: the
// number of its bit in the byte's kinds.
enum AsciiKind : std::uint8_t { kIsSpace, kIsRule, kIsBar, kIsSign, kEndsSentence };

constexpr std::array<std::uint8_t, 0x80> kAsciiKinds = [] {
  std::array<std::uint8_t, 0x80> kinds{};
  for (char32_t c = 0; c < kinds.size(); ++c) {
    // '$' and ';' may begin a sign of code.
    kinds[c] = static_cast<std::uint8_t>((c == U' ') << kIsSpace | IsRuleCharacter(c) << kIsRule |
                                         (c == U'|') << kIsBar | (c == U'$' || c == U';') << kIsSign |
                                         EndsSentence(c) << kEndsSentence);
  }
  return kinds;
}();

// The bits of a block of 64 positions from `block` on that stand for `from`
// and the positions after it.
constexpr std::uint64_t BitsFrom(std::size_t from, std::size_t block) noexcept {
  constexpr std::size_t kBits = 64;
  if (from <= block) return ~std::uint64_t{0};
  return from - block >= kBits ? 0 : ~std::uint64_t{0} << (from - block);
}

// The walk over a line of printable ASCII finds what the walk over any line
// finds, 64 bytes at a time: a bit a byte for each kind, then the runs of
// rule characters and spaces from the bits of each byte and the two before
// it. No tab, wide space, box drawing or tight character is ASCII.
template <typename Unit>
Walk WalkLine(const AsciiClusters<Unit>& line, const LinePrefix& prefix, std::size_t end,
              std::int64_t marks) noexcept {
  constexpr std::size_t kBlock = 64;
  const std::size_t text = prefix.bullet;
  Walk walk;
  walk.width = marks + static_cast<std::int64_t>(end - prefix.marks);
  // The block before's bits: none before the marks, where the walk begins.
  std::uint64_t spacesBefore = 0;
  std::uint64_t rulesBefore = 0;
  std::uint64_t endsBefore = 0;
  for (std::size_t block = prefix.marks; block < end; block += kBlock) {
    const std::size_t count = std::min(kBlock, end - block);
    std::uint64_t spaces = 0;
    std::uint64_t rules = 0;
    std::uint64_t bars = 0;
    std::uint64_t signs = 0;
    std::uint64_t ends = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t kind = kAsciiKinds[line[block + i].first];
      spaces |= (kind >> kIsSpace & 1) << i;
      rules |= (kind >> kIsRule & 1) << i;
      bars |= (kind >> kIsBar & 1) << i;
      signs |= (kind >> kIsSign & 1) << i;
      ends |= (kind >> kEndsSentence & 1) << i;
    }
    // Bit i of these stands for the byte one or two before byte i.
    const std::uint64_t spaces1 = spaces << 1 | spacesBefore >> (kBlock - 1);
    const std::uint64_t spaces2 = spaces << 2 | spacesBefore >> (kBlock - 2);
    const std::uint64_t rules1 = rules << 1 | rulesBefore >> (kBlock - 1);
    const std::uint64_t rules2 = rules << 2 | rulesBefore >> (kBlock - 2);
    const std::uint64_t ends2 = ends << 2 | endsBefore >> (kBlock - 2);
    // Three rule characters; three spaces after the text begins, or two
    // where no sentence ends before them.
    const std::uint64_t threeSpaces = spaces & spaces1 & spaces2 & BitsFrom(text + 1, block);
    const std::uint64_t twoSpaces = spaces & spaces1 & ~spaces2 & ~ends2 & BitsFrom(text + 2, block);
    walk.built = walk.built || (rules & rules1 & rules2) != 0 || threeSpaces != 0 || twoSpaces != 0;
    walk.bars = walk.bars || bars != 0;
    for (std::uint64_t sign = signs & BitsFrom(text, block); sign != 0 && !walk.codeSign; sign &= sign - 1) {
      const std::size_t at = block + static_cast<std::size_t>(__builtin_ctzll(sign));
      walk.codeSign = at + 1 < end && IsCodeSign(line, text, end, at);
    }
    spacesBefore = spaces;
    rulesBefore = rules;
    endsBefore = ends;
  }
  return walk;
}

template <typename Clusters>
LineShape ShapeOfClusters(const Clusters& line, const LinePrefix& prefix) noexcept {
  LineShape shape;
  const std::size_t text = prefix.bullet;
  std::size_t end = line.size();
  while (end > text && (line[end - 1].traits & kSpace) != 0) --end;
  shape.blank = end == prefix.indentation;
  shape.listItem = prefix.listItem();
  const std::int64_t marks = ColumnsOf(line, prefix.first, prefix.marks, 0, 0);
  shape.indentation = ColumnsOf(line, prefix.marks, prefix.indentation, marks, 0);
  shape.hangingIndentation = shape.indentation + ColumnsOf(line, prefix.indentation, text, marks + shape.indentation, 0);

  const Walk walk = WalkLine(line, prefix, end, marks);
  shape.width = walk.width;
  shape.structured = walk.built || (prefix.lastMarkIsBar && walk.bars);
  // A shell's prompt: "$ make", "# mount /mnt".
  if (end - text >= 2 && (line[text].first == U'$' || line[text].first == U'#') &&
      (line[text + 1].traits & kSpace) != 0) {
    shape.structured = true;
  }

  const std::u32string_view dashes = U"--";
  if (prefix.indentation == prefix.marks && end - prefix.marks == dashes.size() &&
      line[prefix.marks].first == U'-' && line[prefix.marks + 1].first == U'-') {
    shape.signature = true;
  }
  shape.header = prefix.indentation == prefix.marks && !shape.listItem && IsHeader(line, prefix.marks);
  if (!shape.listItem && IsHeading(line, text, end)) shape.listItem = true;
  shape.section = !shape.listItem && IsSectionNumber(line, text, end);
  if (ReadsAsCode(line, text, end, walk)) shape.structured = true;

  if (text < end) {
    shape.startsTight = (line[text].traits & kTight) != 0;
    shape.endsTight = (line[end - 1].traits & kTight) != 0;
    shape.last = line[end - 1].first;
    std::size_t word = text;
    while (word < end && (line[word].traits & kBlank) == 0) {
      const bool tight = (line[word].traits & kTight) != 0;
      ++word;
      if (tight) break;
    }
    shape.firstWord = ColumnsOf(line, text, word, 0, 0);
  }
  return shape;
}

}  // namespace

template <typename Unit>
LineShape ShapeOf(const HeldLine<Unit>& line, const LinePrefix& prefix) noexcept {
  if (AsciiClusters<Unit>::Fits(line, prefix.first)) {
    return ShapeOfClusters(AsciiClusters<Unit>(line, prefix.first), prefix);
  }
  return ShapeOfClusters(line, prefix);
}

template <typename Unit>
LineShape ShapeOfEachCluster(const HeldLine<Unit>& line, const LinePrefix& prefix) noexcept {
  return ShapeOfClusters(line, prefix);
}

template LineShape ShapeOf(const HeldLine<char>&, const LinePrefix&) noexcept;
template LineShape ShapeOf(const HeldLine<char16_t>&, const LinePrefix&) noexcept;
template LineShape ShapeOfEachCluster(const HeldLine<char>&, const LinePrefix&) noexcept;
template LineShape ShapeOfEachCluster(const HeldLine<char16_t>&, const LinePrefix&) noexcept;

}  // namespace zanfo::fill
