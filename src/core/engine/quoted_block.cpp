#include "core/engine/quoted_block.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/engine/engine_settings.h"
#include "core/engine/prefix_lines.h"
#include "core/engine/halfwidth_kana.h"
#include "core/engine/wrap_lines.h"

namespace zanfo {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// What the wrapping will put in: the breaks, and the line ends it counts.
class WrapCounter final : public WrapReader {
 public:
  void LineEnd(const char*) noexcept override { ++lineEnds; }
  void Break(const char*) noexcept override { ++breaks; }
  void CrLfInCharacter(const char*) noexcept override { hidesLineEnd = true; }

  std::size_t lineEnds = 0;
  std::size_t breaks = 0;
  // Whether a CR LF inside a character would give the quoting a line end
  // that the wrapping does not count.
  bool hidesLineEnd = false;
};

// Copies the text into the block from one line end or break to the next,
// with the quote mark after each.
class QuotingWriter final : public WrapReader {
 public:
  QuotingWriter(const char* text, char* out, std::string_view quoteMark) noexcept
      : unwritten_(text), out_(out), quoteMark_(quoteMark) {
    Append(quoteMark_);
  }

  void LineEnd(const char* at) noexcept override {
    CopyUpTo(at + kCrLf.size());
    Append(quoteMark_);
  }
  void Break(const char* at) noexcept override {
    CopyUpTo(at);
    Append(kCrLf);
    Append(quoteMark_);
  }
  void CrLfInCharacter(const char*) noexcept override {}

  // Copies the rest, up to and with the terminator at `end`.
  void Finish(const char* end) noexcept { CopyUpTo(end + 1); }

 private:
  void Append(std::string_view bytes) noexcept {
    std::memcpy(out_, bytes.data(), bytes.size());
    out_ += bytes.size();
  }
  void CopyUpTo(const char* end) noexcept {
    Append({unwritten_, static_cast<std::size_t>(end - unwritten_)});
    unwritten_ = end;
  }

  const char* unwritten_;
  char* out_;
  std::string_view quoteMark_;
};

}  // namespace

std::optional<Outcome> QuotedBlock::Prepare(Text& text, const QuoteSettings& settings, CodePage& codePage) noexcept {
  quoteMark_ = settings.quoteMark.data();
  lineWidth_ = settings.lineWidth;
  if (settings.kanaFlag == 1) {
    Text converted;
    ConvertHalfwidthKana(converted, text.get());
    text = std::move(converted);
    if (!text) return Outcome::kOutOfMemory;
  }
  text_ = text.get();

  if (const EngineSettings filling = DecideEngineSettings(settings); filling.fillsLines()) {
    filled_.emplace(codePage, filling);
    if (!filled_->ok()) return Outcome::kOutOfMemory;
    // The filled text and its terminator.
    size_ = filled_->Length(text_) + 1;
    return std::nullopt;
  }

  std::optional<std::size_t> size;
  if (lineWidth_ <= 0) {
    size = QuotedSize(text_, quoteMark_, CountLines(text_));
  } else {
    WrapCounter counter;
    const char* end = ReadWrapping(text_, lineWidth_, counter);
    wrapsOnTheWay_ = !counter.hidesLineEnd;
    if (wrapsOnTheWay_) {
      const auto length = static_cast<std::size_t>(end - text_) + kCrLf.size() * counter.breaks;
      size = QuotedSizeOf(length, std::strlen(quoteMark_), counter.lineEnds + counter.breaks);
    } else {
      // The quoting finds more line ends than the wrapping counts: the block
      // is sized for every one it will find.
      const std::int32_t lineEnds = WrapLines(&text, lineWidth_);
      if (!text) return Outcome::kOutOfMemory;
      text_ = text.get();
      size = QuotedSize(text_, quoteMark_, std::max(lineEnds, CountLines(text_) - 1));
    }
  }
  if (!size) return Outcome::kTooLarge;
  size_ = *size;
  return std::nullopt;
}

void QuotedBlock::Write(char* block) const noexcept {
  if (filled_) {
    filled_->Write(text_, block);
    block[size_ - 1] = '\0';
    return;
  }
  if (!wrapsOnTheWay_) {
    PrefixLines(block, text_, quoteMark_);
    return;
  }
  QuotingWriter writer(text_, block, quoteMark_);
  writer.Finish(ReadWrapping(text_, lineWidth_, writer));
}

}  // namespace zanfo
