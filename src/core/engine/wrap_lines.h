// Line wrapping at a byte width that never splits a double-byte character.
#pragma once

#include <cstdint>

#include "core/codepage/character_classes.h"
#include "core/text/text.h"

namespace zanfo {

// Replaces `*text` with a copy wrapped as WrapStage wraps it: a CR LF in
// front of every character that would otherwise end past `lineWidth` bytes
// (always greater than 0). Returns the number of line ends the walk found
// plus the breaks it inserted. `*text` is empty afterwards when the new
// buffer cannot be had.
//
// A lead byte directly before the terminator has no trail byte; it is taken
// as a single-byte character.
std::int32_t WrapLines(Text* text, std::int32_t lineWidth, const LeadByteSet& leadBytes) noexcept;

}  // namespace zanfo
