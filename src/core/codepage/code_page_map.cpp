#include "core/codepage/code_page_map.h"

#include <cstdlib>

#include "core/codepage/kana_tables.h"

namespace zanfo {

namespace {

using line_end::kCr;
using line_end::kLf;

constexpr unsigned kAsciiEnd = 0x80;

std::uint8_t LeadOf(CodePageChar character) noexcept { return static_cast<std::uint8_t>(character.code >> 8); }
std::uint8_t LowByteOf(CodePageChar character) noexcept { return static_cast<std::uint8_t>(character.code & 0xFF); }
char AsChar(unsigned byte) noexcept { return static_cast<char>(static_cast<std::uint8_t>(byte)); }

// Every byte the kana conversion writes: either half of a full-width code.
// Where such a byte is no lead byte, the conversion's output holds it alone.
LeadByteSet KanaOutputBytes() noexcept {
  LeadByteSet bytes{};
  const auto add = [&bytes](std::uint16_t code) {
    bytes[code >> 8] = true;
    bytes[code & 0xFF] = true;
  };
  for (const std::uint16_t code : HalfwidthKanaTable) add(code);
  for (const SoundMarkEntry& entry : VoicedKanaTable) add(entry.code);
  for (const SoundMarkEntry& entry : SemivoicedKanaTable) add(entry.code);
  return bytes;
}

// How well a code page character serves as a stand-in, best first: one that
// stands for nothing can never be confused with text; one for a control or a
// private-use character hardly ever is.
enum class Fitness { kUnused, kRarelyUsed, kUsed };

Fitness FitnessOf(std::optional<char32_t> character) noexcept {
  if (!character) return Fitness::kUnused;
  const char32_t c = *character;
  const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
  const bool privateUse = c >= 0xE000 && c <= 0xF8FF;
  return control || privateUse ? Fitness::kRarelyUsed : Fitness::kUsed;
}

}  // namespace

void CodePageMap::FreeDeleter::operator()(std::uint32_t* table) const noexcept { std::free(table); }

CodePageMap::CodePageMap(CodePage& codePage) noexcept
    : codePage_(codePage),
      encoded_(static_cast<std::uint32_t*>(std::calloc(kPlaneSize, sizeof(std::uint32_t)))),
      decoded_(static_cast<std::uint32_t*>(std::calloc(kDecodedEntries, sizeof(std::uint32_t)))) {
  for (unsigned byte = 0; byte < kByteValues; ++byte) leadBytes_[byte] = IsLeadByte(static_cast<std::uint8_t>(byte));
  if (!ok()) return;
  ChooseStandIns();
  asciiIsPlain_ = CheckAsciiIsPlain();
}

ByteForm CodePageMap::Remember(char32_t c) noexcept {
  const ByteForm form = Ask(c);
  if (c < kPlaneSize) {
    encoded_[c] = kKnown | std::uint32_t{form.properties.bits()} << kPropertiesShift |
                  static_cast<std::uint32_t>(form.kind) << kKindShift |
                  std::uint32_t{form.character.length} << kLengthShift | form.character.code;
  }
  return form;
}

std::optional<char32_t> CodePageMap::Remember(CodePageChar character) noexcept {
  const std::optional<char32_t> c = codePage_.ToUnicode(character);
  decoded_[DecodedIndex(character)] = kKnown | (c ? static_cast<std::uint32_t>(*c) & kCharacterMask : kNoCharacter);
  return c;
}

// The code page's own answer, checked against the stand-ins: a byte text
// must hold a stand-in's bytes only where a foreign cluster stands, and no
// NUL, which would end it.
ByteForm CodePageMap::Ask(char32_t c) noexcept {
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  const CodePageChar character = surrogate ? CodePageChar{} : codePage_.FromUnicode(c);
  const unicode::CharacterProperties properties = unicode::PropertiesOf(c);
  switch (character.length) {
    case 1: {
      const std::uint8_t byte = LowByteOf(character);
      const bool likeStandIn = byte == 0 || AsChar(byte) == narrowStandIn_ || leadBytes_[byte];
      return {likeStandIn ? ByteForm::Kind::kLikeStandIn : ByteForm::Kind::kHeld, character, properties};
    }
    case 2: {
      if (!leadBytes_[LeadOf(character)] || LowByteOf(character) == 0) return {ByteForm::Kind::kForeign, {}, properties};
      const bool likeStandIn = AsChar(LeadOf(character)) == wideStandIn_[0] &&
                               AsChar(LowByteOf(character)) == wideStandIn_[1];
      return {likeStandIn ? ByteForm::Kind::kLikeStandIn : ByteForm::Kind::kHeld, character, properties};
    }
    default: return {ByteForm::Kind::kForeign, {}, properties};
  }
}

// The narrow stand-in is a single byte, and the wide one a lead byte with a
// trail byte, that no held character and no kana conversion writes. Neither
// may be a kana, which the conversion would change, nor a line end.
// A code page without lead bytes gets one more, the first byte of the wide
// stand-in, for the time its byte text is transformed.
void CodePageMap::ChooseStandIns() noexcept {
  const LeadByteSet kanaOutput = KanaOutputBytes();
  const auto mayStandIn = [&](unsigned byte) {
    const char asChar = AsChar(byte);
    return asChar != kCr && asChar != kLf && !IsHalfwidthKana(static_cast<std::uint8_t>(byte)) &&
           !kanaOutput[byte] && !leadBytes_[byte];
  };
  // The fittest of the bytes that may stand in, apart from `taken`; the
  // first of equals in the order tried, the high bytes first.
  const auto fittestByte = [&](unsigned taken) {
    unsigned best = 0;
    Fitness bestFitness = Fitness::kUsed;
    for (unsigned byte = kByteValues - 1; byte > 0; --byte) {
      if (byte == taken || !mayStandIn(byte)) continue;
      const Fitness fitness = FitnessOf(codePage_.ToUnicode({static_cast<std::uint16_t>(byte), 1}));
      if (best == 0 || fitness < bestFitness) best = byte, bestFitness = fitness;
      if (fitness == Fitness::kUnused) break;
    }
    return best;
  };

  const unsigned narrow = fittestByte(0);
  narrowStandIn_ = AsChar(narrow);

  // Trail bytes that most double-byte code pages leave unused.
  constexpr std::array<unsigned, 4> kTrails = {0x7F, 0xFF, 0x40, 0xFE};
  CodePageChar wide;
  Fitness wideFitness = Fitness::kUsed;
  for (unsigned lead = 0x80; lead < kByteValues && wideFitness != Fitness::kUnused; ++lead) {
    if (!leadBytes_[lead] || kanaOutput[lead]) continue;
    for (const unsigned trail : kTrails) {
      const CodePageChar candidate{static_cast<std::uint16_t>(lead << 8 | trail), 2};
      const Fitness fitness = FitnessOf(codePage_.ToUnicode(candidate));
      if (wide.length == 0 || fitness < wideFitness) wide = candidate, wideFitness = fitness;
      if (fitness == Fitness::kUnused) break;
    }
  }
  if (wide.length == 0) {
    const unsigned lead = fittestByte(narrow);
    leadBytes_[lead] = true;
    wide = {static_cast<std::uint16_t>(lead << 8 | kTrails.front()), 2};
  }
  wideStandIn_ = {AsChar(LeadOf(wide)), AsChar(LowByteOf(wide))};
}

bool CodePageMap::CheckAsciiIsPlain() noexcept {
  for (unsigned byte = 1; byte < kAsciiEnd; ++byte) {
    const CodePageChar itself{static_cast<std::uint16_t>(byte), 1};
    const ByteForm form = Encode(byte);
    if (form.kind != ByteForm::Kind::kHeld || form.character != itself || Decode(itself) != char32_t{byte}) {
      return false;
    }
  }
  return true;
}

}  // namespace zanfo
