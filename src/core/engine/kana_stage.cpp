#include "core/engine/kana_stage.h"

#include "core/codepage/kana_tables.h"

namespace zanfo {

KanaStage::KanaStage(const LeadByteSet& leadBytes, ByteSink& next) noexcept : writer_(next) {
  LeadByteSet leads = leadBytes;
  // NUL never begins a double-byte character.
  leads[0] = false;
  for (std::size_t byte = 0; byte < classes_.size(); ++byte) {
    if (leads[byte]) {
      classes_[byte] = ByteClass::kLead;
    } else if (IsHalfwidthKana(static_cast<std::uint8_t>(byte))) {
      classes_[byte] = ByteClass::kKana;
    }
  }
  for (std::uint8_t byte = 1; byte < kFirstHalfwidthKana; ++byte) {
    if (leads[byte]) {
      firstSpecial_ = byte;
      break;
    }
  }
  leadRanges_ = scan::RangesOf(leads);

  alone_ = HalfwidthKanaTable;
  for (const SoundMarkEntry& entry : VoicedKanaTable) {
    if (entry.kana != 0) voiced_[entry.kana - kFirstHalfwidthKana] = entry.code;
  }
  for (const SoundMarkEntry& entry : SemivoicedKanaTable) {
    if (entry.kana != 0) semivoiced_[entry.kana - kFirstHalfwidthKana] = entry.code;
  }
}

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
  // Only kana change: the bytes between them go on in one run.
  const char* unchanged = at;
  if (trailFirst_) {
    // The trail byte, or a NUL that stands on its own: either goes on as it is.
    trailFirst_ = false;
    ++at;
  }
  while ((at = SkipPlainBytes(at, end)) != end) {
    if (ClassOf(*at) == ByteClass::kLead) {
      at = SkipDoubleByteCharacters(at, end);
      continue;
    }
    writer_.Write(unchanged, at);
    at = ConvertKanaRun(at, end);
    unchanged = at;
  }
  writer_.Write(unchanged, end);
}

void KanaStage::Finish() noexcept {
  if (heldKana_ != 0) WriteCode(alone_[heldKana_ - kFirstHalfwidthKana]);
  heldKana_ = 0;
  trailFirst_ = false;
  writer_.Flush();
}

// The vector scan passes over the bytes below the first special one; the
// loop takes the few others, such as 0x80 and 0xFD to 0xFF in code page 932.
const char* KanaStage::SkipPlainBytes(const char* at, const char* end) const noexcept {
  for (;;) {
    at = scan::FindByteOutside(at, end, 0x00, static_cast<std::uint8_t>(firstSpecial_ - 1));
    if (at == end || ClassOf(*at) != ByteClass::kPlain) return at;
    ++at;
  }
}

// Passes the double-byte characters that follow one another from `at`, many
// at a time where the lead bytes make few enough ranges. The vector scan stops
// short of a trail byte NUL or CR, which the loop takes: a lead byte before
// NUL stands alone, and one at the end of the piece pairs with the first
// byte of the next.
const char* KanaStage::SkipDoubleByteCharacters(const char* at, const char* end) noexcept {
  if (leadRanges_.count > 0) at = scan::FindDoubleByteRunEnd(at, end, leadRanges_);
  while (at != end && ClassOf(*at) == ByteClass::kLead) {
    if (end - at == 1) {
      trailFirst_ = true;
      return end;
    }
    at += at[1] == '\0' ? 1 : 2;
  }
  return at;
}

// Writes the full-width codes of the kana that follow one another from `at`.
// A kana at the end of the piece is held back until the next byte is known.
const char* KanaStage::ConvertKanaRun(const char* at, const char* end) noexcept {
  do {
    const auto kana = static_cast<std::uint8_t>(*at++);
    if (at == end) {
      heldKana_ = kana;
      return end;
    }
    bool combined = false;
    WriteCode(CodeOf(kana, *at, combined));
    if (combined) ++at;
  } while (at != end && ClassOf(*at) == ByteClass::kKana);
  return at;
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
