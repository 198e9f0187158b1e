// The byte stages one after the other, as a run strings them together, fed
// a text in chosen pieces; and the plain reference transforms one after the
// other on the whole text, for the stages to match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/codepage/character_classes.h"
#include "core/engine/sink.h"

namespace zanfo::test {

// Keeps everything it is given.
class StringSink final : public ByteSink {
 public:
  void Put(std::string_view piece) noexcept override { text.append(piece); }

  std::string text;
};

struct ChainSettings {
  LeadByteSet leadBytes{};
  bool convertsKana = true;
  // No wrapping at 0 or less.
  std::int32_t lineWidth = 0;
  std::string_view quoteMark;
};

struct ChainResult {
  std::string quoted;
  // What the wrapping counted (0 without wrapping) and the CR LF the quoting found.
  std::size_t wrapLineEnds = 0;
  std::size_t quoteLineEnds = 0;

  bool operator==(const ChainResult&) const = default;
};

// Feeds `text` to `sink` in pieces of the lengths in `pieces`, one after the
// other, and then the rest of it in one more piece.
void Feed(ByteSink& sink, std::string_view text, std::span<const std::size_t> pieces);

// The byte stages, as `settings` ask for them, fed `text` in `pieces` as
// Feed cuts it.
ChainResult RunStages(std::string_view text, std::span<const std::size_t> pieces, const ChainSettings& settings);

// What the stages must give: the reference transforms on the whole text.
ChainResult RunReference(std::string_view text, const ChainSettings& settings);

}  // namespace zanfo::test
