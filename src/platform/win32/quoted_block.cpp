#include "platform/win32/quoted_block.h"

#include <algorithm>

#include "core/engine/prefix_lines.h"
#include "core/engine/sink.h"
#include "core/engine/unicode_engine.h"

namespace zanfo {

namespace {

// Writes the quoted text into the block, which it grows as the text comes.
// What finds no room within the limit, or no memory, is dropped, and Finish
// tells so.
template <typename Unit>
class GrowingSink final : public Sink<Unit> {
 public:
  // Starts the block at what quoting usually makes of a text of `textLength`
  // units with a quote mark of `markLength`: an eighth more, and a few marks.
  GrowingSink(ResizableBlock& block, std::size_t limit, std::size_t textLength, std::size_t markLength) noexcept
      : block_(block), limit_(limit / sizeof(Unit)) {
    Reserve(std::min(textLength + textLength / 8 + 3 * markLength + 1, limit_));
  }

  void Put(std::basic_string_view<Unit> piece) noexcept override {
    if (piece.size() > capacity_ - length_ && !Grow(piece.size())) return;
    std::copy(piece.begin(), piece.end(), units_ + length_);
    length_ += piece.size();
  }

  [[nodiscard]] std::size_t length() const noexcept { return length_; }

  // Leaves the block `size` units long; no size is one past size_t.
  [[nodiscard]] std::optional<Outcome> Finish(std::optional<std::size_t> size) noexcept {
    if (!ended_ && (!size || *size > limit_)) ended_ = Outcome::kTooLarge;
    if (!ended_ && *size != capacity_) Reserve(*size);
    return ended_;
  }

 private:
  bool Grow(std::size_t more) noexcept {
    if (!ended_ && more > limit_ - length_) ended_ = Outcome::kTooLarge;
    if (ended_) return false;
    const std::size_t doubled = capacity_ < limit_ / 2 ? capacity_ * 2 : limit_;
    Reserve(std::max(length_ + more, doubled));
    return !ended_;
  }

  void Reserve(std::size_t capacity) noexcept {
    void* const memory = block_.Resize(length_ * sizeof(Unit), capacity * sizeof(Unit));
    if (memory == nullptr) {
      ended_ = Outcome::kOutOfMemory;
      capacity_ = length_;
      return;
    }
    units_ = static_cast<Unit*>(memory);
    capacity_ = capacity;
  }

  ResizableBlock& block_;
  // In units, as the capacity and the length.
  std::size_t limit_;
  Unit* units_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t length_ = 0;
  std::optional<Outcome> ended_;
};

}  // namespace

std::optional<Outcome> WriteQuotedBytes(std::string_view text, const ByteStages::Settings& settings,
                                        const LeadByteSet& leadBytes, CodePageMap* map, std::size_t limit,
                                        ResizableBlock& block) noexcept {
  GrowingSink<char> sink(block, limit, text.size(), settings.quoteMark.size());
  ByteStages stages(leadBytes, settings, sink, map);
  stages.Put(text);
  stages.Finish();
  // Filled lines fill their block, up to the terminator.
  return sink.Finish(stages.fillsLines() ? std::optional(sink.length() + 1)
                                         : QuotedSizeOf(stages.quote().textLength(), settings.quoteMark.size(),
                                                        stages.lineCount()));
}

std::optional<Outcome> WriteQuotedUnits(std::u16string_view text, const EngineSettings& settings,
                                        std::u16string_view quoteMark, CodePageMap& map, std::size_t limit,
                                        ResizableBlock& block) noexcept {
  GrowingSink<char16_t> sink(block, limit, text.size(), quoteMark.size());
  UnicodeEngine<unicode::Utf16> engine(settings, quoteMark, {}, map, sink);
  engine.Put(text);
  engine.Finish();
  return sink.Finish(sink.length() + 1);
}

}  // namespace zanfo
