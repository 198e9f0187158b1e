#include "core/engine/fill_stage.h"

#include <algorithm>

namespace zanfo {

namespace {

// A byte as the unit that holds it, 0 to 255.
char16_t Widened(char byte) noexcept { return static_cast<char16_t>(static_cast<unsigned char>(byte)); }

}  // namespace

FillStage::FillStage(const EngineSettings& settings, std::string_view quoteMark, CodePageMap& map,
                     ByteSink& next) noexcept
    : narrowing_(next),
      engine_(settings, {quoteMark_.data(), quoteMark.size()}, {}, map, narrowing_, TextUnits::kCodePageBytes) {
  std::transform(quoteMark.begin(), quoteMark.end(), quoteMark_.begin(), Widened);
}

void FillStage::Put(std::string_view piece) noexcept {
  std::array<char16_t, kPieceUnits> units;
  while (!piece.empty()) {
    const std::size_t taken = std::min(piece.size(), units.size());
    std::transform(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken), units.begin(), Widened);
    engine_.Put({units.data(), taken});
    piece.remove_prefix(taken);
  }
}

void FillStage::Narrowing::Put(std::u16string_view piece) noexcept {
  while (!piece.empty()) {
    const std::size_t taken = std::min(piece.size(), bytes_.size());
    std::transform(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken), bytes_.begin(),
                   [](char16_t unit) { return static_cast<char>(unit); });
    next_.Put({bytes_.data(), taken});
    piece.remove_prefix(taken);
  }
}

}  // namespace zanfo
