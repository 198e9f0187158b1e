// Realistic Shift-JIS text, the same for every run: the benchmarks measure on
// it and the differential tests compare the transforms with their plain
// reference on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zanfo::corpus {

// Exactly `size` bytes of text in lines of 0 to 200 bytes, each ended by
// CR LF: English-like lines of ASCII words, and Japanese lines of kanji,
// hiragana, full-width katakana, half-width katakana (some with a voiced or
// semi-voiced sound mark), punctuation and the odd ASCII word. Every
// double-byte character is whole, so the text holds no NUL, no lead byte
// before the end and no lead byte in front of a CR. The same `seed` gives the
// same bytes on every machine.
[[nodiscard]] std::string ShiftJisText(std::size_t size, std::uint64_t seed = 1);

}  // namespace zanfo::corpus
