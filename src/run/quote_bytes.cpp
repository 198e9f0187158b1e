#include "run/quote_bytes.h"

#include <cstring>
#include <string_view>

#include "run/prefix_lines.h"
#include "run/quoting_walk.h"
#include "run/transform_text.h"

namespace zanfo {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// What the quoted text takes, told by the walk.
struct ByteCounter {
  std::size_t length = 0;
  std::size_t lineEnds = 0;
  std::size_t breaks = 0;

  void Characters(const char* begin, const char* end, int) noexcept { length += static_cast<std::size_t>(end - begin); }
  void Kana(std::uint16_t) noexcept { length += 2; }
  void LineEnd() noexcept {
    length += kCrLf.size();
    ++lineEnds;
  }
  void Break() noexcept {
    length += kCrLf.size();
    ++breaks;
  }
};

struct ByteWriter {
  char* out;
  std::string_view quoteMark;

  void Append(std::string_view bytes) noexcept {
    std::memcpy(out, bytes.data(), bytes.size());
    out += bytes.size();
  }
  // Most runs are short, and a call of memcpy costs more than their bytes.
  void Characters(const char* begin, const char* end, int) noexcept {
    if (end - begin > kShortRun) {
      Append({begin, static_cast<std::size_t>(end - begin)});
      return;
    }
    while (begin != end) *out++ = *begin++;
  }

  static constexpr std::ptrdiff_t kShortRun = 16;
  void Kana(std::uint16_t code) noexcept {
    *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
  }
  void LineEnd() noexcept {
    Append(kCrLf);
    Append(quoteMark);
  }
  void Break() noexcept { LineEnd(); }
};

}  // namespace

std::optional<Outcome> QuotedBytes::Prepare(Text& text, const QuoteSettings& settings) noexcept {
  quoteMark_ = settings.quoteMark.data();
  lineWidth_ = settings.lineWidth;
  convertKana_ = settings.kanaFlag == 1;
  text_ = text.get();
  length_ = std::strlen(text_);
  if (!convertKana_ || WalkConvertsKanaAsTheTransformsDo()) {
    ByteCounter counter;
    QuotingWalk walk({lineWidth_, convertKana_}, counter);
    if (walk.Walk(text_, text_ + length_)) {
      // As the run counts: the wrapping's line ends and breaks, or one line
      // more than the text has line ends.
      const std::size_t lineCount = lineWidth_ > 0 ? counter.lineEnds + counter.breaks : counter.lineEnds + 1;
      const std::optional<std::size_t> size = QuotedSizeOf(counter.length, std::strlen(quoteMark_), lineCount);
      if (!size) return Outcome::kTooLarge;
      size_ = *size;
      walked_ = true;
      return std::nullopt;
    }
  }
  // A text the walk does not follow goes through the transforms.
  const std::optional<std::int32_t> lineCount = TransformText(text, settings);
  if (!lineCount) return Outcome::kOutOfMemory;
  text_ = text.get();
  const std::optional<std::size_t> size = QuotedSize(text_, quoteMark_, *lineCount);
  if (!size) return Outcome::kTooLarge;
  size_ = *size;
  return std::nullopt;
}

void QuotedBytes::Write(char* block) const noexcept {
  if (!walked_) {
    PrefixLines(block, text_, quoteMark_);
    return;
  }
  ByteWriter writer{block, quoteMark_};
  writer.Append(writer.quoteMark);
  QuotingWalk walk({lineWidth_, convertKana_}, writer);
  static_cast<void>(walk.Walk(text_, text_ + length_));
}

}  // namespace zanfo
