// Lines held as the filler holds them, for the tests and fuzz targets that
// read them without the engine.
#pragma once

#include <string_view>

#include "core/fill/held_line.h"

namespace zanfo::test {

// Appends each character of `text` to `line` as a cluster of its own, in
// UTF-8, with the record and traits the engine gives a character read
// alone; code page 1252 holds ASCII alone. There must be room.
void HoldCharacters(fill::HeldLine<char>& line, std::u32string_view text);

}  // namespace zanfo::test
