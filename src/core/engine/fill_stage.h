// The last byte stage when lines are filled (line_filler.h): each character
// of the code page is read as the Unicode character it stands for, so that
// the line-breaking rules know it, and written on as the bytes it came in,
// in filled and quoted lines.
//
// The bytes go through the UTF-16 engine, widened one to a unit, and come
// back narrowed: the Windows program, which quotes UTF-16 text with that
// engine too, then carries one engine and one filler, not two.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/sink.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"

namespace zanfo {

class FillStage final : public ByteSink {
 public:
  // `settings` fill lines; the kana stage before converts, if anything does.
  // The quote mark is in the code page's bytes. `map` and `next` must
  // outlive the stage.
  FillStage(const EngineSettings& settings, std::string_view quoteMark, CodePageMap& map, ByteSink& next) noexcept;
  FillStage(const FillStage&) = delete;
  FillStage& operator=(const FillStage&) = delete;

  void Put(std::string_view piece) noexcept override;
  // The end of the text: writes what is held back.
  void Finish() noexcept { engine_.Finish(); }

 private:
  static constexpr std::size_t kPieceUnits = 4096;

  // Hands the engine's units on as the bytes they hold.
  class Narrowing final : public Sink<char16_t> {
   public:
    explicit Narrowing(ByteSink& next) noexcept : next_(next) {}
    void Put(std::u16string_view piece) noexcept override;

   private:
    ByteSink& next_;
    std::array<char, kPieceUnits> bytes_;
  };

  std::array<char16_t, kQuoteMarkSize> quoteMark_;
  Narrowing narrowing_;
  UnicodeEngine<unicode::Utf16> engine_;
};

}  // namespace zanfo
