// The half-width katakana of a text that comes in pieces, turned into their
// full-width code page 932 forms on the way to the next sink.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/engine/character_blocks.h"
#include "core/engine/piece_writer.h"
#include "core/engine/sink.h"

namespace zanfo {

// Every half-width kana (0xA1 to 0xDF) that begins a character becomes its
// two-byte full-width code, combined with a voiced or semi-voiced mark after
// it where code page 932 has such a character. Every other byte, double-byte
// characters whole, goes on unchanged.
//
// A piece may end anywhere: a lead byte at its end takes the first byte of
// the next piece as its trail byte, and a kana at its end waits for the
// next piece to tell whether a mark follows. A lead byte before NUL, or
// before Finish, stands alone.
class KanaStage final : public ByteSink {
 public:
  // Bytes of `leadBytes` begin double-byte characters, and are never kana.
  KanaStage(const LeadByteSet& leadBytes, ByteSink& next) noexcept;

  void Put(std::string_view piece) noexcept override;
  // The end of the text: writes the kana held back and hands on what is left.
  void Finish() noexcept;

 private:
  static constexpr std::size_t kKanaCount = kLastHalfwidthKana - kFirstHalfwidthKana + 1;
  using KanaCodes = std::array<std::uint16_t, kKanaCount>;

  // Converts the kana that begin characters in `kanaStarts`, a block's mask
  // from `block`; `unchanged` is where the bytes not yet written begin.
  const char* ConvertKana(const char* block, std::uint64_t kanaStarts, const char* unchanged, const char* end) noexcept;
  // The code of `kana`, combined with `mark` where the two make one character;
  // `combined` tells whether they did.
  [[nodiscard]] std::uint16_t CodeOf(std::uint8_t kana, char mark, bool& combined) const noexcept;
  void WriteCode(std::uint16_t code) noexcept;

  BlockClassifier classifier_;
  KanaCodes alone_{};
  KanaCodes voiced_{};
  KanaCodes semivoiced_{};
  // A kana that ended the last piece, or 0.
  std::uint8_t heldKana_ = 0;
  // 1 when the last piece ended with a lead byte that begins a character, so
  // this one begins with its trail byte.
  std::uint64_t trailFirst_ = 0;
  PieceWriter writer_;
};

}  // namespace zanfo
