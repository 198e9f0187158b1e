#include "core/fill/paragraphs.h"

#include <algorithm>

namespace zanfo::fill {

namespace {

// The narrowest width a sender is taken to have wrapped at. With only a line
// or two seen, the widest of them says little: three short lines of an
// address would pass for a paragraph wrapped at their width.
constexpr std::int64_t kNarrowestSenderWidth = 60;

}  // namespace

bool Paragraphs::Next(const LineShape& line, std::uint64_t marksKey) noexcept {
  const bool newMarks = marksKey != lastMarks_;
  if (line.blank || newMarks) {
    blockTop_ = true;
    inHeaders_ = false;
  }
  if (line.blank) inSignature_ = false;
  if (line.signature) inSignature_ = true;
  LineShape read = line;
  read.header = line.header && (blockTop_ || inHeaders_);
  inHeaders_ = read.header;
  // The sender's width: the widest line of the block so far and this one.
  blockWidest_ = std::max(blockTop_ ? 0 : blockWidest_, line.width);
  if (!line.blank) blockTop_ = false;

  const std::int64_t senderWidth = std::max(blockWidest_, kNarrowestSenderWidth);
  const bool joinsWithSpace = !(last_.endsTight || line.startsTight);
  const bool continuesIndentation = line.indentation == 0 || line.indentation == paragraphIndentation_;
  const bool joins = before_ && !newMarks && MayGoOn(read) && !line.listItem && continuesIndentation &&
                     last_.width + (joinsWithSpace ? 1 : 0) + line.firstWord > senderWidth;
  if (!joins) paragraphIndentation_ = line.hangingIndentation;
  before_ = MayGoOn(read);
  last_ = read;
  lastMarks_ = marksKey;
  return joins;
}

void Paragraphs::Unread() noexcept {
  before_ = false;
  blockTop_ = false;
  inHeaders_ = false;
}

std::uint64_t MarksKey(const void* units, std::size_t bytes) noexcept {
  // FNV-1a: marks are a few bytes, and told apart, not guarded.
  constexpr std::uint64_t kOffset = 0xCBF29CE484222325;
  constexpr std::uint64_t kPrime = 0x100000001B3;
  std::uint64_t key = kOffset ^ bytes;
  const auto* byte = static_cast<const unsigned char*>(units);
  for (std::size_t at = 0; at < bytes; ++at) key = (key ^ byte[at]) * kPrime;
  return key;
}

}  // namespace zanfo::fill
