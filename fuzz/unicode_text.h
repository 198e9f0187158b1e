// Unicode text for the fuzz targets of the engine: the grapheme clusters of
// a line and their widths as the engine lays them out, worked out plainly to
// check against, and the places where a text is cut into pieces.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage/code_page.h"
#include "support/unicode_quoting.h"

namespace zanfo::fuzz {

// A byte that is not UTF-8 stands in a text as this plus its value.
inline constexpr char32_t kNotUtf8 = 0x110000;

std::string Utf8Of(char32_t c);

struct TextCluster {
  std::vector<char32_t> characters;
  std::string utf8;
  // Each character's width in the code page, when the code page holds them
  // all; empty otherwise.
  std::vector<int> heldWidths;
  // The width of the whole: the held widths' sum, or 1 or 2 by its looks.
  int width = 0;
};

// The clusters of `line`, which holds no line end, as the engine keeps them:
// a longer one is cut after 64 characters. A byte that is not UTF-8 is a
// cluster of its own, 1 column wide.
std::vector<TextCluster> ClustersOf(const std::vector<char32_t>& line, CodePage& converter);

// "text line ..., line 2 of it ...", in hex: where a check of the lines that
// a line of text became found them wrong.
std::string WhereInLine(std::string_view textLine, std::size_t index, std::string_view line);

// Where a text of `length` units is cut into pieces: at fractions of it
// that the input gives before the text.
class Cutter {
 public:
  explicit Cutter(FuzzedDataProvider& input);
  test::Cuts operator()(std::size_t length) const;

 private:
  std::vector<std::uint16_t> fractions_;
};

}  // namespace zanfo::fuzz
