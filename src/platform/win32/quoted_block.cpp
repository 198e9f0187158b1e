#include "platform/win32/quoted_block.h"

#include <algorithm>
#include <cstring>

#include "core/engine/prefix_lines.h"
#include "core/engine/sink.h"
#include "core/engine/unicode_engine.h"

namespace zanfo {

namespace {

// The block as the quoted text fills it: it grows as the text comes. What
// finds no room within the limit, or no memory, is dropped, and Finish tells
// so. Sizes are in bytes.
class GrowingBlock {
 public:
  // Starts the block at what quoting usually makes of a text of `textSize`
  // bytes with a quote mark of `markSize`: an eighth more, and a few marks.
  GrowingBlock(ResizableBlock& block, std::size_t limit, std::size_t textSize, std::size_t markSize) noexcept
      : block_(block), limit_(limit) {
    Reserve(std::min(textSize + textSize / 8 + 3 * markSize + 1, limit_));
  }

  [[nodiscard]] std::size_t length() const noexcept { return length_; }

  // Appends `size` bytes from `bytes`, when there is room for them.
  void Append(const void* bytes, std::size_t size) noexcept {
    if (size > capacity_ - length_ && !Grow(size)) return;
    std::memcpy(memory_ + length_, bytes, size);
    length_ += size;
  }

  // Leaves the block `size` bytes long; no size is one past size_t. The
  // limit holds for the text written; the block may hold room after it.
  [[nodiscard]] std::optional<Outcome> Finish(std::optional<std::size_t> size) noexcept {
    if (!ended_ && !size) ended_ = Outcome::kTooLarge;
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
    void* const memory = block_.Resize(length_, capacity);
    if (memory == nullptr) {
      ended_ = Outcome::kOutOfMemory;
      capacity_ = length_;
      return;
    }
    memory_ = static_cast<char*>(memory);
    capacity_ = capacity;
  }

  ResizableBlock& block_;
  std::size_t limit_;
  char* memory_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t length_ = 0;
  std::optional<Outcome> ended_;
};

template <typename Unit>
class GrowingSink final : public Sink<Unit> {
 public:
  explicit GrowingSink(GrowingBlock& block) noexcept : block_(block) {}

  void Put(std::basic_string_view<Unit> piece) noexcept override {
    block_.Append(piece.data(), piece.size() * sizeof(Unit));
  }

 private:
  GrowingBlock& block_;
};

}  // namespace

std::optional<Outcome> WriteQuotedBytes(std::string_view text, const ByteStageSettings& settings,
                                        const LeadByteSet& leadBytes, CodePageMap* map, std::size_t limit,
                                        ResizableBlock& block) noexcept {
  GrowingBlock grown(block, limit, text.size(), settings.quoteMark.size());
  GrowingSink<char> sink(grown);
  // Filled lines go through the UTF-16 engine, the one this program carries
  // for the Unicode text.
  ByteStages<unicode::Utf16> stages(leadBytes, settings, sink, map);
  stages.Put(text);
  stages.Finish();
  // Filled lines fill their block, up to the terminator.
  return grown.Finish(stages.fillsLines() ? std::optional(grown.length() + 1)
                                          : QuotedSizeOf(stages.quote().textLength(), settings.quoteMark.size(),
                                                         stages.lineCount()));
}

std::optional<Outcome> WriteQuotedUnits(std::u16string_view text, const EngineSettings& settings,
                                        std::u16string_view quoteMark, CodePageMap& map, std::size_t limit,
                                        ResizableBlock& block) noexcept {
  constexpr std::size_t kUnit = sizeof(char16_t);
  GrowingBlock grown(block, limit, text.size() * kUnit, quoteMark.size() * kUnit);
  GrowingSink<char16_t> sink(grown);
  UnicodeEngine<unicode::Utf16> engine(settings, quoteMark, {}, map, sink);
  engine.Put(text);
  engine.Finish();
  return grown.Finish(grown.length() + kUnit);
}

}  // namespace zanfo
