/*
 * Copies text through a PieceWriter and inserts the mark after each CR LF. Only the flag for a
 * final CR links one piece to the next.
 */
#include "core/engine/quote_stage.h"

#include <cstring>

#include "core/codepage/character_classes.h"

namespace zanfo {

using line_end::kCr;
using line_end::kLf;

QuoteStage::QuoteStage(std::string_view quoteMark, ByteSink& next) noexcept : quoteMark_(quoteMark), writer_(next) {
  writer_.Write(quoteMark_);
}

void QuoteStage::Put(std::string_view piece) noexcept {
  const char* at = piece.data();
  const char* const end = at + piece.size();
  // An empty piece must leave afterCr_ alone, or a pair split around it would be missed.
  if (at == end) return;
  textLength_ += piece.size();
  // The CR went out with the previous piece, so only the LF and the mark are due.
  if (afterCr_ && *at == kLf) {
    writer_.WriteByte(kLf);
    writer_.Write(quoteMark_);
    ++lineEnds_;
    ++at;
  }
  const char* unwritten = at;
  // Searching for the CR alone is the faster search: the library does it
  // many bytes at a time.
  while (const auto* cr = static_cast<const char*>(std::memchr(at, kCr, static_cast<std::size_t>(end - at)))) {
    at = cr + 1;
    // In CR CR LF the search resumes at the second CR and still finds the pair.
    if (at == end || *at != kLf) continue;
    ++at;
    writer_.Write(unwritten, at);
    writer_.Write(quoteMark_);
    ++lineEnds_;
    unwritten = at;
  }
  writer_.Write(unwritten, end);
  afterCr_ = end[-1] == kCr;
}

void QuoteStage::Finish() noexcept { writer_.Flush(); }

}  // namespace zanfo
