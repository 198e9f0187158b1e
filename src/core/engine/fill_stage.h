// The last byte stage when lines are filled (line_filler.h): each character
// of the code page is read as the Unicode character it stands for, so that
// the line-breaking rules know it, and written on as the bytes it came in,
// in filled and quoted lines.
//
// `Form` is the form of the engine that reads them, unicode::Utf8 or
// unicode::Utf16, so that a program fills its bytes with the engine it
// carries already. The engine of 8-bit units reads the bytes as they are,
// printable ASCII a run at a time and a line whole where it can; the engine
// of 16-bit units takes them widened one to a unit and gives them back
// narrowed, as the Windows program does, which quotes UTF-16 text with that
// engine and so carries one engine and one filler.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/sink.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"

namespace zanfo {

template <typename Form>
class FillStage final : public ByteSink {
 public:
  // `settings` fill lines; the kana stage before converts, if anything does.
  // The quote mark is in the code page's bytes. It, `map` and `next` must
  // outlive the stage.
  FillStage(const EngineSettings& settings, std::string_view quoteMark, CodePageMap& map, ByteSink& next) noexcept;
  FillStage(const FillStage&) = delete;
  FillStage& operator=(const FillStage&) = delete;

  void Put(std::string_view piece) noexcept override;
  // The end of the text: writes what is held back.
  void Finish() noexcept { engine_.Finish(); }

 private:
  using Unit = typename Form::Unit;
  static constexpr bool kWidens = !std::is_same_v<Unit, char>;
  static constexpr std::size_t kPieceUnits = 4096;

  // Hands the engine's units on as the bytes they hold.
  class Narrowing final : public Sink<Unit> {
   public:
    explicit Narrowing(ByteSink& next) noexcept : next_(next) {}
    void Put(std::basic_string_view<Unit> piece) noexcept override;

   private:
    ByteSink& next_;
    std::array<char, kPieceUnits> bytes_;
  };

  // The engine of 8-bit units takes the bytes and the quote mark as they are.
  struct AsTheyAre {
    AsTheyAre(std::string_view mark, ByteSink& next) noexcept : quoteMark(mark), sink(next) {}
    std::string_view quoteMark;
    ByteSink& sink;
  };
  // The engine of 16-bit units takes them widened, and gives them back to be
  // narrowed.
  struct Widened {
    Widened(std::string_view mark, ByteSink& next) noexcept;
    std::array<Unit, kQuoteMarkSize> markUnits;
    std::basic_string_view<Unit> quoteMark;
    Narrowing sink;
  };

  std::conditional_t<kWidens, Widened, AsTheyAre> units_;
  UnicodeEngine<Form> engine_;
};

extern template class FillStage<unicode::Utf8>;
extern template class FillStage<unicode::Utf16>;

}  // namespace zanfo
