#include "core/engine/byte_stages.h"

#include <algorithm>

namespace zanfo {

ByteStages::ByteStages(const LeadByteSet& leadBytes, const Settings& settings, ByteSink& out) noexcept
    : quote_(settings.quoteMark, out) {
  if (settings.lineWidth > 0) wrap_.emplace(leadBytes, settings.lineWidth, quote_);
  if (settings.convertsKana) kana_.emplace(leadBytes, wrap_ ? static_cast<ByteSink&>(*wrap_) : quote_);
}

ByteSink& ByteStages::input() noexcept {
  if (kana_) return *kana_;
  if (wrap_) return *wrap_;
  return quote_;
}

void ByteStages::Finish() noexcept {
  if (kana_) kana_->Finish();
  if (wrap_) wrap_->Finish();
  quote_.Finish();
}

std::size_t ByteStages::lineCount() const noexcept {
  return wrap_ ? std::max(wrap_->lineEnds(), quote_.lineEnds()) : quote_.lineEnds() + 1;
}

}  // namespace zanfo
