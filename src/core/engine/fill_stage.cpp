/*
 * Puts a Unicode engine behind a byte interface. With 16-bit units, each byte becomes one unit on
 * the way in, and the engine's output is narrowed again before the next sink; with 8-bit units
 * both ways pass straight through. The member units_ is built before engine_, which is given its
 * quote mark and sink.
 */
#include "core/engine/fill_stage.h"

#include <algorithm>

namespace zanfo {

namespace {

// A byte as the unit that holds it, 0 to 255.
char16_t Widen(char byte) noexcept { return static_cast<char16_t>(static_cast<unsigned char>(byte)); }

}  // namespace

template <typename Form>
FillStage<Form>::FillStage(const EngineSettings& settings, std::string_view quoteMark, CodePageMap& map,
                           ByteSink& next) noexcept
    : units_(quoteMark, next),
      engine_(settings, units_.quoteMark, {}, map, units_.sink, TextUnits::kCodePageBytes) {}

template <typename Form>
FillStage<Form>::Widened::Widened(std::string_view mark, ByteSink& next) noexcept
    : quoteMark(markUnits.data(), mark.size()), sink(next) {
  // The view quoteMark already points into this array, so the array must be filled before the
  // engine reads it.
  std::transform(mark.begin(), mark.end(), markUnits.begin(), Widen);
}

template <typename Form>
void FillStage<Form>::Put(std::string_view piece) noexcept {
  if constexpr (kWidens) {
    std::array<Unit, kPieceUnits> units;
    while (!piece.empty()) {
      const std::size_t taken = std::min(piece.size(), units.size());
      // Byte 0x82 becomes unit 0x0082; a signed char widened directly would give 0xFF82.
      std::transform(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken), units.begin(), Widen);
      engine_.Put({units.data(), taken});
      piece.remove_prefix(taken);
    }
  } else {
    engine_.Put(piece);
  }
}

template <typename Form>
void FillStage<Form>::Narrowing::Put(std::basic_string_view<Unit> piece) noexcept {
  while (!piece.empty()) {
    const std::size_t taken = std::min(piece.size(), bytes_.size());
    std::transform(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken), bytes_.begin(),
                   [](Unit unit) { return static_cast<char>(unit); });
    next_.Put({bytes_.data(), taken});
    piece.remove_prefix(taken);
  }
}

template class FillStage<unicode::Utf8>;
template class FillStage<unicode::Utf16>;

}  // namespace zanfo
