#include "core/fill/line_prefix.h"

#include <optional>
#include <string_view>

namespace zanfo::fill {

namespace {

bool IsDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }
bool IsFullwidthDigit(char32_t c) noexcept { return c >= U'０' && c <= U'９'; }
bool IsAnyOf(char32_t c, std::u32string_view set) noexcept { return set.find(c) != std::u32string_view::npos; }
bool IsKanjiNumeral(char32_t c) noexcept { return IsAnyOf(c, U"一二三四五六七八九十"); }
bool IsNumeral(char32_t c) noexcept { return IsDigit(c) || IsFullwidthDigit(c) || IsKanjiNumeral(c); }
bool IsAsciiLetter(char32_t c) noexcept { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool IsBulletSymbol(char32_t c) noexcept {
  switch (c) {
    case U'-':
    case U'*':
    case U'+':
    case U'・':
    case U'•':
    case U'●':
    case U'○':
    case U'■':
    case U'□':
    case U'◆':
    case U'◇':
    case U'※':
    case U'→':
    case U'★':
    case U'☆':
    case U'◎':
    case U'〇':
    case U'▼':
    case U'▽':
    case U'▲':
    case U'△': return true;
    default: return false;
  }
}

// ① to ⑳, ㉑ to ㉟ and ㊱ to ㊿.
bool IsCircledNumber(char32_t c) noexcept {
  return (c >= U'\u2460' && c <= U'\u2473') || (c >= U'\u3251' && c <= U'\u325F') ||
         (c >= U'\u32B1' && c <= U'\u32BF');
}

// Bullets that Japanese text writes right before the item's text, as it
// does ①: the full-width ones.
bool NeedsNoBlank(char32_t c) noexcept { return c >= 0x2000 && (IsBulletSymbol(c) || IsCircledNumber(c)); }

bool IsOpeningBracket(char32_t c) noexcept { return c == U'(' || c == U'（'; }
bool IsClosingBracket(char32_t c) noexcept { return c == U')' || c == U'）'; }

constexpr std::size_t kMaxBulletDigits = 3;

// Reads the clusters of a line one by one; past the end, it says whether
// the line may still go on.
template <typename Unit>
class Reader {
 public:
  Reader(const HeldLine<Unit>& line, bool complete) noexcept : line_(line), complete_(complete) {}

  [[nodiscard]] bool AtEnd(std::size_t at) const noexcept { return at >= line_.size(); }
  // The character of cluster `at` when it is one alone.
  [[nodiscard]] std::optional<char32_t> Single(std::size_t at) const noexcept {
    if (AtEnd(at)) return std::nullopt;
    if (line_.Characters(at) != 1) return std::nullopt;
    return line_[at].first;
  }
  [[nodiscard]] std::uint8_t Traits(std::size_t at) const noexcept { return AtEnd(at) ? 0 : line_[at].traits; }
  // Whether the line ends before `at` while more of it may come.
  [[nodiscard]] bool Open(std::size_t at) const noexcept { return AtEnd(at) && !complete_; }

 private:
  const HeldLine<Unit>& line_;
  bool complete_;
};

// Where the bullet that begins at `at` ends with the blanks after it; `at`
// when there is none. Sets `open` when the line ends before that is known.
template <typename Unit>
std::size_t BulletEnd(const Reader<Unit>& read, std::size_t at, bool& open) noexcept {
  std::size_t end = at;
  const auto single = [&](std::size_t cluster) { return read.Single(cluster).value_or(U'\0'); };
  const char32_t first = single(at);
  // Whether a character of the bullet is full-width: Japanese writes such a
  // bullet right before the item's text.
  bool wide = NeedsNoBlank(first);
  if (IsBulletSymbol(first) || IsCircledNumber(first)) {
    end = at + 1;
    // 〇 stands for a digit left blank, too: "〇月〇日", "〇〇様".
    if (first == U'〇' && IsAnyOf(single(end), U"〇年月日時分様")) end = at;
    if (first == U'〇' && read.Open(end)) open = true;
  } else if (IsNumeral(first) || IsOpeningBracket(first)) {
    // 1. 1) (1), １． １） （１）, and 一、 （一）.
    const bool bracketed = IsOpeningBracket(first);
    std::size_t digit = bracketed ? at + 1 : at;
    const std::size_t digits = digit;
    const bool kanji = IsKanjiNumeral(single(digits));
    while ((kanji ? IsKanjiNumeral(single(digit)) : IsDigit(single(digit)) || IsFullwidthDigit(single(digit))) &&
           digit - digits < kMaxBulletDigits) {
      wide = wide || single(digit) >= 0x2000;
      ++digit;
    }
    const char32_t after = single(digit);
    const bool closes = bracketed ? IsClosingBracket(after)
                        : kanji   ? after == U'、'
                                  : after == U'.' || after == U'．' || IsClosingBracket(after);
    if (digit > digits && closes) {
      end = digit + 1;
      wide = wide || after >= 0x2000 || first >= 0x2000;
      // "１．５倍" and "一、二年" are numbers.
      if (wide && !bracketed && IsNumeral(single(end))) end = at;
      if (read.Open(end)) open = true;
    }
    if (read.Open(digit)) open = true;
  } else if (IsAsciiLetter(first) && single(at + 1) == U')') {
    end = at + 2;
  } else if (IsAsciiLetter(first) && read.Open(at + 1)) {
    open = true;
  }
  if (read.Open(at)) open = true;
  if (end == at) return at;
  // A bullet is followed by a blank, but for ・, ①, １． and the like.
  const bool blankAfter = (read.Traits(end) & kBlank) != 0;
  if (read.Open(end)) open = true;
  if (!blankAfter && !wide) return at;
  while ((read.Traits(end) & kBlank) != 0) ++end;
  if (read.Open(end)) open = true;
  return end;
}

}  // namespace

template <typename Unit>
LinePrefix FindPrefix(const HeldLine<Unit>& line, std::size_t first, std::basic_string_view<Unit> quoteMark,
                      bool complete, bool bullets) noexcept {
  const Reader<Unit> read(line, complete);
  LinePrefix prefix{first, first, first, first};
  std::size_t at = first;
  // Whether the last mark read ends with a blank of its own, as "> " does.
  bool blankEnded = false;
  bool marked = false;
  while (!read.AtEnd(at)) {
    if (!quoteMark.empty()) {
      const std::basic_string_view<Unit> rest = line.UnitsFrom(at);
      if (rest.size() < quoteMark.size() && quoteMark.starts_with(rest) && !complete) {
        prefix.open = true;
        return prefix;
      }
      if (rest.starts_with(quoteMark)) {
        const std::size_t end = line.UnitBegin(at) + quoteMark.size();
        std::size_t last = at;
        while (last < line.size() && line[last].unitEnd < end) ++last;
        if (last < line.size() && line[last].unitEnd == end) {
          at = last + 1;
          prefix.marks = at;
          prefix.lastMarkIsBar = false;
          blankEnded = (line[last].traits & (kSpace | kTab)) != 0;
          marked = true;
          continue;
        }
      }
    }
    const std::uint8_t traits = line[at].traits;
    if ((traits & (kSpace | kTab)) != 0) {
      ++at;
    } else if ((traits & kMarkCharacter) != 0) {
      prefix.lastMarkIsBar = line[at].first == U'|';
      prefix.marks = ++at;
      blankEnded = false;
      marked = true;
    } else {
      break;
    }
  }
  if (read.Open(at)) prefix.open = true;
  // One blank after the last mark belongs to it; more are indentation.
  if (marked && !blankEnded && (read.Traits(prefix.marks) & (kSpace | kTab)) != 0) ++prefix.marks;
  std::size_t indentation = prefix.marks;
  while ((read.Traits(indentation) & kBlank) != 0) ++indentation;
  if (read.Open(indentation)) prefix.open = true;
  prefix.indentation = indentation;
  prefix.bullet = bullets ? BulletEnd(read, indentation, prefix.open) : indentation;
  return prefix;
}

template LinePrefix FindPrefix(const HeldLine<char>&, std::size_t, std::string_view, bool, bool) noexcept;
template LinePrefix FindPrefix(const HeldLine<char16_t>&, std::size_t, std::u16string_view, bool, bool) noexcept;

}  // namespace zanfo::fill
