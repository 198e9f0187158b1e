// The byte stages strung together as a run asks for them: the kana
// conversion, the wrapping and the quoting, each optional but the last. When
// lines are filled, the fill stage wraps and quotes in place of the last two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/codepage/code_page.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/fill_stage.h"
#include "core/engine/kana_stage.h"
#include "core/engine/quote_stage.h"
#include "core/engine/sink.h"
#include "core/engine/wrap_stage.h"
#include "core/unicode/utf.h"

namespace zanfo {

// What a run asks of the byte stages.
struct ByteStageSettings {
  bool convertsKana = false;
  // No wrapping at 0 or less.
  std::int32_t lineWidth = 0;
  // Must outlive the stages.
  std::string_view quoteMark;
  // With a width, how lines are filled, if they are.
  FillSettings fill;

  // The kana conversion only where the code page has half-width katakana,
  // and the quote mark in its bytes.
  static ByteStageSettings For(const EngineSettings& settings, const CodePage& codePage,
                               std::string_view quoteMark) noexcept {
    return {settings.convertKana && codePage.holdsHalfwidthKana(), settings.wrapWidth.value_or(0), quoteMark,
            settings.fill};
  }

  [[nodiscard]] bool fillsLines() const noexcept { return lineWidth > 0 && fill.fillsLines(); }
};

// `FillForm` is the form of the engine that fills lines (fill_stage.h):
// unicode::Utf8, or unicode::Utf16 in a program that carries that engine
// alone.
template <typename FillForm>
class ByteStages {
 public:
  // `map` reads the characters of filled lines: it must be given, and
  // outlive the stages, when the settings fill lines.
  ByteStages(const LeadByteSet& leadBytes, const ByteStageSettings& settings, ByteSink& out,
             CodePageMap* map = nullptr) noexcept;
  ByteStages(const ByteStages&) = delete;
  ByteStages& operator=(const ByteStages&) = delete;
  ~ByteStages() = default;

  // Where the text goes in, in pieces of any size.
  [[nodiscard]] ByteSink& input() noexcept;
  // The next piece of the text, as the Unicode engine takes it.
  void Put(std::string_view piece) noexcept { input().Put(piece); }
  // The end of the text: finishes every stage in turn.
  void Finish() noexcept;

  [[nodiscard]] const std::optional<WrapStage>& wrap() const noexcept { return wrap_; }
  [[nodiscard]] const QuoteStage& quote() const noexcept { return quote_; }

  // Once finished, the line count that sizes the quoted text's block with
  // QuotedSize. Unwrapped, the text has one line more than line ends.
  // Wrapped, it is the wrapping's count, unless a lead byte before CR LF
  // hides a line end from the wrapping that the quoting finds. Filled lines
  // have no count: their text is as long as the sink found it.
  [[nodiscard]] std::size_t lineCount() const noexcept;
  [[nodiscard]] bool fillsLines() const noexcept { return fill_.has_value(); }

 private:
  ByteSink& AfterKana() noexcept;

  QuoteStage quote_;
  std::optional<WrapStage> wrap_;
  std::optional<FillStage<FillForm>> fill_;
  std::optional<KanaStage> kana_;
};

extern template class ByteStages<unicode::Utf8>;
extern template class ByteStages<unicode::Utf16>;

}  // namespace zanfo
