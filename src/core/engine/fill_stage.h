// The last byte stage when lines are filled (line_filler.h): each character
// of the code page is read as the Unicode character it stands for, so that
// the line-breaking rules know it, and written on as the bytes it came in,
// in filled and quoted lines.
//
// The bytes go through the engine of 8-bit units as they are, one a unit:
// nothing is widened or narrowed on the way, and printable ASCII is found
// by the vector scan, as in UTF-8.
#pragma once

#include <string_view>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/sink.h"
#include "core/engine/unicode_engine.h"
#include "core/unicode/utf.h"

namespace zanfo {

class FillStage final : public ByteSink {
 public:
  // `settings` fill lines; the kana stage before converts, if anything does.
  // The quote mark is in the code page's bytes. It, `map` and `next` must
  // outlive the stage.
  FillStage(const EngineSettings& settings, std::string_view quoteMark, CodePageMap& map, ByteSink& next) noexcept
      : engine_(settings, quoteMark, {}, map, next, TextUnits::kCodePageBytes) {}
  FillStage(const FillStage&) = delete;
  FillStage& operator=(const FillStage&) = delete;

  void Put(std::string_view piece) noexcept override { engine_.Put(piece); }
  // The end of the text: writes what is held back.
  void Finish() noexcept { engine_.Finish(); }

 private:
  UnicodeEngine<unicode::Utf8> engine_;
};

}  // namespace zanfo
