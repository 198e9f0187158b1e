#include "core/engine/wrap_stage.h"

#include <algorithm>
#include <cstring>

namespace zanfo {

using line_end::kCr;
using line_end::kLf;

WrapStage::WrapStage(const LeadByteSet& leadBytes, std::int32_t lineWidth, ByteSink& next) noexcept
    : leads_(leadBytes), lineWidth_(lineWidth), writer_(next) {
  // NUL never begins a double-byte character.
  leads_[0] = false;
}

void WrapStage::Put(std::string_view piece) noexcept {
  const char* at = piece.data();
  const char* const end = at + piece.size();
  if (holding_ && at != end) at = TakeHeld(at);
  while (at != end) {
    const Stop stop = NextStop(at, end);
    WrapCharacters(at, stop.at);
    if (stop.kind == Stop::Kind::kLineEnd) {
      EndLine();
      at = stop.at + 2;
    } else {
      holding_ = stop.kind == Stop::Kind::kHeld;
      if (holding_) held_ = *stop.at;
      at = end;
    }
  }
}

void WrapStage::Finish() noexcept {
  if (holding_) {
    Place(1);
    writer_.WriteByte(held_);
    holding_ = false;
  }
  writer_.Flush();
}

// Whether `at` begins a character, given that `start` does and that no line
// end lies between them. NUL always does. Any other byte after one that is no
// lead byte does, be that byte a character of its own or a trail byte; from
// there on, lead bytes pair up with the byte after them.
//
//   x L L L L L ?      x is no lead byte, five lead bytes follow it: they
//     [LL][LL][L?]     make two characters and the start of a third, so the
//                      byte marked ? is a trail byte and begins nothing
bool WrapStage::BeginsCharacter(const char* start, const char* at) const noexcept {
  if (*at == '\0') return true;
  const char* leadRun = at;
  while (leadRun != start && IsLead(leadRun[-1])) --leadRun;
  return (at - leadRun) % 2 == 0;
}

// The width of the character that `at` begins, where the piece holds all of
// it up to `end`.
std::int64_t WrapStage::WidthAt(const char* at, const char* end) const noexcept {
  return IsLead(*at) && end - at > 1 && at[1] != '\0' ? 2 : 1;
}

// The first line end from `start`, which begins a character. Only a CR that
// begins a character and has an LF after it ends a line; the library finds
// the next CR many bytes at a time. A character that the piece does not hold
// whole, or a CR at its end, is held back.
WrapStage::Stop WrapStage::NextStop(const char* start, const char* end) const noexcept {
  for (;;) {
    const auto* cr = static_cast<const char*>(std::memchr(start, kCr, static_cast<std::size_t>(end - start)));
    if (cr == nullptr) {
      const char* last = end - 1;
      if (start != end && IsLead(*last) && BeginsCharacter(start, last)) return {last, Stop::Kind::kHeld};
      return {end, Stop::Kind::kPieceEnd};
    }
    if (!BeginsCharacter(start, cr)) {
      start = cr + 1;
    } else if (end - cr == 1) {
      return {cr, Stop::Kind::kHeld};
    } else if (cr[1] == kLf) {
      return {cr, Stop::Kind::kLineEnd};
    } else {
      // A CR of its own, or where CR is a lead byte, the first of two.
      start = cr + WidthAt(cr, end);
    }
  }
}

// The byte held back from the last piece, now that `at` follows it.
const char* WrapStage::TakeHeld(const char* at) noexcept {
  holding_ = false;
  if (held_ == kCr && *at == kLf) {
    EndLine();
    return at + 1;
  }
  if (IsLead(held_) && *at != '\0') {
    Place(2);
    writer_.WritePair(held_, *at);
    return at + 1;
  }
  Place(1);
  writer_.WriteByte(held_);
  return at;
}

// Writes the whole characters from `begin` to `end`, all on the current line,
// with a break in front of each that would end past the width. That is the
// character holding the first byte past the width:
//
//   width 4:  | a | b | c |lead trail|        the double-byte character would
//   columns:    1   2   3   4    5            take columns 4 and 5, so the
//                             ^ break         break goes in front of it
//
// The character after a break begins the new line, even where it is wider
// than the width.
void WrapStage::WrapCharacters(const char* begin, const char* end) noexcept {
  const char* cursor = begin;
  const char* unwritten = begin;
  // `room` is how many bytes from `cursor` on still fit on the current line.
  for (std::int64_t room = std::max<std::int64_t>(lineWidth_ - column_, 0); end - cursor > room;
       room = std::max<std::int64_t>(lineWidth_ - column_, 0)) {
    const char* pastWidth = cursor + room;
    const char* at = BeginsCharacter(cursor, pastWidth) ? pastWidth : pastWidth - 1;
    writer_.Write(unwritten, at);
    writer_.WritePair(kCr, kLf);
    ++breaks_;
    column_ = WidthAt(at, end);
    cursor = at + column_;
    unwritten = at;
  }
  column_ += end - cursor;
  writer_.Write(unwritten, end);
}

// Counts a character of `width` onto the line, after a break where it would
// end past the width.
void WrapStage::Place(std::int64_t width) noexcept {
  column_ += width;
  if (column_ <= lineWidth_) return;
  writer_.WritePair(kCr, kLf);
  ++breaks_;
  column_ = width;
}

void WrapStage::EndLine() noexcept {
  writer_.WritePair(kCr, kLf);
  ++lineEnds_;
  column_ = 0;
}

}  // namespace zanfo
