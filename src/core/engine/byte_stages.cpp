/*
 * Builds a chain of sinks from the last stage back to the first, so that each stage can be given
 * the one it feeds. Text enters at input(), passes the kana conversion if there is one, then goes
 * either to the fill stage or through the wrapping to the quoting.
 */
#include "core/engine/byte_stages.h"

#include <algorithm>

namespace zanfo {

namespace {

// What the engine of the fill stage needs: the kana stage before it converts.
EngineSettings FillingSettings(const ByteStageSettings& settings) noexcept {
  EngineSettings filling;
  filling.wrapWidth = settings.lineWidth;
  filling.fill = settings.fill;
  return filling;
}

}  // namespace

template <typename FillForm>
ByteStages<FillForm>::ByteStages(const LeadByteSet& leadBytes, const ByteStageSettings& settings, ByteSink& out,
                                 CodePageMap* map) noexcept
    : quote_(settings.quoteMark, out) {
  if (settings.fillsLines()) {
    fill_.emplace(FillingSettings(settings), settings.quoteMark, *map, out);
  } else if (settings.lineWidth > 0) {
    wrap_.emplace(leadBytes, settings.lineWidth, quote_);
  }
  // Comes last because AfterKana picks the target from the stages that exist by now.
  if (settings.convertsKana) kana_.emplace(leadBytes, AfterKana());
}

template <typename FillForm>
ByteSink& ByteStages<FillForm>::AfterKana() noexcept {
  if (fill_) return *fill_;
  if (wrap_) return *wrap_;
  return quote_;
}

template <typename FillForm>
ByteSink& ByteStages<FillForm>::input() noexcept {
  if (kana_) return *kana_;
  return AfterKana();
}

template <typename FillForm>
void ByteStages<FillForm>::Finish() noexcept {
  // Stages finish in text order, so that whatever one still hands on reaches a stage that is not
  // yet finished.
  if (kana_) kana_->Finish();
  if (fill_) {
    fill_->Finish();
    return;
  }
  if (wrap_) wrap_->Finish();
  quote_.Finish();
}

template <typename FillForm>
std::size_t ByteStages<FillForm>::lineCount() const noexcept {
  // Unwrapped text with two line ends counts as 3 lines.
  return wrap_ ? std::max(wrap_->lineEnds(), quote_.lineEnds()) : quote_.lineEnds() + 1;
}

template class ByteStages<unicode::Utf8>;
template class ByteStages<unicode::Utf16>;

}  // namespace zanfo
