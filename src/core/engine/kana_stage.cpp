#include "core/engine/kana_stage.h"

#include <algorithm>
#include <bit>

#include "core/codepage/kana_tables.h"

namespace zanfo {

KanaStage::KanaStage(const LeadByteSet& leadBytes, ByteSink& next) noexcept
    : classifier_(leadBytes), writer_(next) {
  alone_ = HalfwidthKanaTable;
  for (const SoundMarkEntry& entry : VoicedKanaTable) {
    if (entry.kana != 0) voiced_[entry.kana - kFirstHalfwidthKana] = entry.code;
  }
  for (const SoundMarkEntry& entry : SemivoicedKanaTable) {
    if (entry.kana != 0) semivoiced_[entry.kana - kFirstHalfwidthKana] = entry.code;
  }
}

// Only kana that begin characters change, and they are few: a block without
// one goes on unchanged with the bytes before it, in one run.
void KanaStage::Put(std::string_view piece) noexcept {
  const char* at = piece.data();
  const char* const end = at + piece.size();
  if (at == end) return;
  if (heldKana_ != 0) {
    bool combined = false;
    WriteCode(CodeOf(heldKana_, *at, combined));
    heldKana_ = 0;
    if (combined) ++at;
  }
  const char* unchanged = at;
  const scan::ByteRanges* ranges = classifier_.ranges();
  while (at != end) {
    if (ranges != nullptr && end - at >= static_cast<std::ptrdiff_t>(scan::kBlockSize)) {
      const scan::KanaBlock found = scan::FindKanaBlock(at, end, *ranges, trailFirst_);
      at = found.at;
      if (found.kanaStarts != 0) {
        unchanged = ConvertKana(at, found.kanaStarts, unchanged, end);
        at += scan::kBlockSize;
      }
      continue;
    }
    const std::size_t length = std::min<std::size_t>(scan::kBlockSize, static_cast<std::size_t>(end - at));
    const scan::BlockMasks masks = classifier_.Classify(at, length);
    const std::uint64_t starts = CharacterStarts(masks, length, trailFirst_);
    // Where a code page's lead bytes cover the kana block, they are no kana.
    if (const std::uint64_t kanaStarts = masks.kana & ~masks.lead & starts; kanaStarts != 0) {
      unchanged = ConvertKana(at, kanaStarts, unchanged, end);
    }
    at += length;
  }
  writer_.Write(unchanged, end);
}

void KanaStage::Finish() noexcept {
  if (heldKana_ != 0) WriteCode(alone_[heldKana_ - kFirstHalfwidthKana]);
  heldKana_ = 0;
  trailFirst_ = 0;
  writer_.Flush();
}

// A mark that combined with the kana before it is no kana of its own. A kana
// at the end of the piece is held back until the next byte is known.
const char* KanaStage::ConvertKana(const char* block, std::uint64_t kanaStarts, const char* unchanged,
                                   const char* end) noexcept {
  for (; kanaStarts != 0; kanaStarts &= kanaStarts - 1) {
    const char* kana = block + std::countr_zero(kanaStarts);
    if (kana < unchanged) continue;
    writer_.Write(unchanged, kana);
    if (end - kana == 1) {
      heldKana_ = static_cast<std::uint8_t>(*kana);
      return end;
    }
    bool combined = false;
    WriteCode(CodeOf(static_cast<std::uint8_t>(*kana), kana[1], combined));
    unchanged = kana + (combined ? 2 : 1);
  }
  return unchanged;
}

std::uint16_t KanaStage::CodeOf(std::uint8_t kana, char mark, bool& combined) const noexcept {
  const std::size_t index = kana - kFirstHalfwidthKana;
  std::uint16_t code = 0;
  if (static_cast<std::uint8_t>(mark) == kVoicedMark) code = voiced_[index];
  if (static_cast<std::uint8_t>(mark) == kSemivoicedMark) code = semivoiced_[index];
  combined = code != 0;
  return combined ? code : alone_[index];
}

void KanaStage::WriteCode(std::uint16_t code) noexcept {
  writer_.WritePair(static_cast<char>(code >> 8), static_cast<char>(code & 0xFF));
}

}  // namespace zanfo
