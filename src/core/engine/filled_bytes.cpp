/*
 * Quotes a whole text in two passes, one to measure it and one to write it. Both run Quote with a
 * fresh engine and differ only in the sink, so Write must get the text that Length measured. The
 * character tables in map_ carry over from pass to pass.
 */
#include "core/engine/filled_bytes.h"

#include <algorithm>
#include <memory>

#include "core/engine/text_forms.h"
#include "core/engine/unicode_engine.h"

namespace zanfo {

namespace {

// Counts the quoted text, or writes it too when given where.
class BlockSink final : public ByteSink {
 public:
  explicit BlockSink(char* out = nullptr) noexcept : out_(out) {}

  void Put(std::string_view piece) noexcept override {
    // Moving out_ past each piece makes the next one land right behind it; without a target only
    // the length grows.
    if (out_ != nullptr) out_ = std::copy(piece.begin(), piece.end(), out_);
    length_ += piece.size();
  }
  [[nodiscard]] std::size_t length() const noexcept { return length_; }

 private:
  char* out_;
  std::size_t length_ = 0;
};

}  // namespace

FilledBytes::FilledBytes(CodePage& codePage, const EngineSettings& settings) noexcept
    : map_(codePage), settings_(settings) {
  // The byte run converts its kana before, byte by byte.
  settings_.convertKana = false;
}

std::size_t FilledBytes::Length(std::string_view text) noexcept {
  BlockSink counter;
  Quote(text, counter);
  return counter.length();
}

void FilledBytes::Write(std::string_view text, char* out) noexcept {
  BlockSink writer(out);
  Quote(text, writer);
}

void FilledBytes::Quote(std::string_view text, ByteSink& sink) noexcept {
  UnicodeEngine<CodePageBytes> engine(settings_, settings_.quoteMark.view(), {}, map_, sink);
  engine.Put(text);
  engine.Finish();
}

}  // namespace zanfo
