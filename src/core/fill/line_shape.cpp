#include "core/fill/line_shape.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zanfo::fill {

namespace {

constexpr std::size_t kRun = 3;

bool IsRuleCharacter(char32_t c) noexcept {
  return c == U'-' || c == U'=' || c == U'_' || c == U'*' || c == U'+' || c == U'#' || c == U'~';
}

// What two spaces may follow in prose, as typists end a sentence.
bool EndsSentence(char32_t c) noexcept { return c == U'.' || c == U'!' || c == U'?' || c == U':' || c == U')'; }

// Box drawing, and the block elements drawn with it.
bool IsBoxDrawing(char32_t c) noexcept { return c >= U'\u2500' && c <= U'\u259F'; }

bool IsNameCharacter(char32_t c) noexcept {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-';
}

char32_t Lower(char32_t c) noexcept { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

// The header fields a quoted mail shows at the top of its text, each ended
// by a space: one string takes less room in the program than a table of
// views.
constexpr std::string_view kHeaderNames =
    "from to cc bcc subject date reply-to sender message-id in-reply-to references newsgroups organization "
    "user-agent followup-to sent ";
constexpr std::size_t kLongestHeaderName = 12;

// Whether `name` is one of kHeaderNames.
bool IsHeaderName(std::u32string_view name) noexcept {
  for (std::size_t at = 0; at < kHeaderNames.size();) {
    const std::size_t end = kHeaderNames.find(' ', at);
    if (end - at == name.size() &&
        std::equal(name.begin(), name.end(), kHeaderNames.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char32_t c, char known) { return c == static_cast<char32_t>(known); })) {
      return true;
    }
    at = end + 1;
  }
  return false;
}

template <typename Unit>
bool IsHeader(const HeldLine<Unit>& line, std::size_t begin) noexcept {
  std::array<char32_t, kLongestHeaderName> name{};
  std::size_t length = 0;
  std::size_t at = begin;
  for (; at < line.size() && line[at].first != U':'; ++at) {
    const char32_t c = line[at].first;
    if (length == name.size() || !IsNameCharacter(c)) return false;
    name[length++] = Lower(c);
  }
  if (at == line.size() || length == 0) return false;
  if (at + 1 < line.size() && (line[at + 1].traits & kBlank) == 0) return false;
  const std::u32string_view read(name.data(), length);
  return read.starts_with(U"x-") || IsHeaderName(read);
}

}  // namespace

template <typename Unit>
LineShape ShapeOf(const HeldLine<Unit>& line, const LinePrefix& prefix) noexcept {
  LineShape shape;
  const std::size_t text = prefix.bullet;
  std::size_t end = line.size();
  while (end > text && (line[end - 1].traits & kSpace) != 0) --end;
  shape.blank = end == prefix.indentation;
  shape.listItem = prefix.listItem();
  const std::int64_t marks = ColumnsOf(line, prefix.first, prefix.marks, 0, 0);
  shape.indentation = ColumnsOf(line, prefix.marks, prefix.indentation, marks, 0);
  shape.hangingIndentation = shape.indentation + ColumnsOf(line, prefix.indentation, text, marks + shape.indentation, 0);
  shape.width = ColumnsOf(line, prefix.first, end, 0, 0);

  std::size_t run = 0;
  std::size_t spaces = 0;
  bool bars = false;
  for (std::size_t at = prefix.marks; at < end; ++at) {
    const char32_t c = line[at].first;
    run = IsRuleCharacter(c) ? run + 1 : 0;
    spaces = (line[at].traits & kSpace) != 0 ? spaces + 1 : 0;
    bars = bars || c == U'|';
    if ((line[at].traits & kTab) != 0 || run == kRun || IsBoxDrawing(c)) shape.structured = true;
    // Spaces that line up columns: more than a sentence's end is given.
    const bool aligns = spaces == kRun || (spaces == 2 && at >= text + 2 && !EndsSentence(line[at - 2].first));
    if (at > text && aligns) shape.structured = true;
  }
  if (prefix.lastMarkIsBar && bars) shape.structured = true;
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

template LineShape ShapeOf(const HeldLine<char>&, const LinePrefix&) noexcept;
template LineShape ShapeOf(const HeldLine<char16_t>&, const LinePrefix&) noexcept;

}  // namespace zanfo::fill
