// The byte stages strung together as a run asks for them: the kana
// conversion, the wrapping and the quoting, each optional but the last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/codepage/code_page.h"
#include "core/engine/engine_settings.h"
#include "core/engine/kana_stage.h"
#include "core/engine/quote_stage.h"
#include "core/engine/sink.h"
#include "core/engine/wrap_stage.h"

namespace zanfo {

class ByteStages {
 public:
  struct Settings {
    bool convertsKana = false;
    // No wrapping at 0 or less.
    std::int32_t lineWidth = 0;
    // Must outlive the stages.
    std::string_view quoteMark;
  };

  // What a run asks of the stages: the kana conversion only where the code
  // page has half-width katakana, and the quote mark in its bytes.
  static Settings For(const EngineSettings& settings, const CodePage& codePage, std::string_view quoteMark) noexcept {
    return {settings.convertKana && codePage.holdsHalfwidthKana(), settings.wrapWidth.value_or(0), quoteMark};
  }

  ByteStages(const LeadByteSet& leadBytes, const Settings& settings, ByteSink& out) noexcept;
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
  // hides a line end from the wrapping that the quoting finds.
  [[nodiscard]] std::size_t lineCount() const noexcept;

 private:
  QuoteStage quote_;
  std::optional<WrapStage> wrap_;
  std::optional<KanaStage> kana_;
};

}  // namespace zanfo
