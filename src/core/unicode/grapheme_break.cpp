/*
 * Decides whether a grapheme cluster ends before the next character, from one state byte instead
 * of a look back at the text. BreaksBeforeByRules puts the old state and the new character's
 * properties to Breaks, then replaces the state for the following call. Characters must therefore
 * go through the same breaker once each, in text order.
 */
#include "core/unicode/grapheme_break.h"

namespace zanfo::unicode {
namespace {

using G = GraphemeClass;

constexpr bool IsControlOrLineEnd(G g) noexcept { return g == G::kControl || g == G::kCr || g == G::kLf; }

// The rules of UAX #29 for Unicode 15.0, in their order; the first that
// applies decides. GB1 and GB2, the ends of the text, are the caller's and
// the initial state's.
bool Breaks(G before, G after, bool emojiJoined, bool pictographicAfter,
            bool oddRegionalIndicators) noexcept {
  if (before == G::kCr && after == G::kLf) return false;                            // GB3
  // Comes before the rules for Extend and ZWJ, so a combining mark after a line end starts a
  // cluster of its own.
  if (IsControlOrLineEnd(before) || IsControlOrLineEnd(after)) return true;         // GB4, GB5
  if (before == G::kL && (after == G::kL || after == G::kV || after == G::kLv || after == G::kLvt)) {
    return false;                                                                   // GB6
  }
  if ((before == G::kLv || before == G::kV) && (after == G::kV || after == G::kT)) return false;  // GB7
  if ((before == G::kLvt || before == G::kT) && after == G::kT) return false;      // GB8
  if (after == G::kExtend || after == G::kZwj) return false;                        // GB9
  if (after == G::kSpacingMark) return false;                                       // GB9a
  if (before == G::kPrepend) return false;                                          // GB9b
  if (emojiJoined && pictographicAfter) return false;                               // GB11
  if (before == G::kRegionalIndicator && after == G::kRegionalIndicator && oddRegionalIndicators) {
    return false;                                                                   // GB12, GB13
  }
  return true;                                                                      // GB999
}

}  // namespace

bool GraphemeBreaker::BreaksBeforeByRules(CharacterProperties next) noexcept {
  const G before = static_cast<G>(state_ & kClassMask);
  const G after = next.grapheme();
  const bool breaks = Breaks(before, after, (state_ & kEmojiJoined) != 0, next.extendedPictographic(),
                             (state_ & kOddRegionalIndicators) != 0);

  // Starts from the new class alone: a flag not set again below lapses. In U+1F468 U+200D U+1F469
  // the first character opens a sequence, the ZWJ turns open into joined, and the third does not
  // break and opens again, so longer chains hold. A second ZWJ in a row finds nothing open, and a
  // pictograph after it breaks.
  unsigned state = static_cast<unsigned>(after);
  if (next.extendedPictographic()) {
    state |= kEmojiOpen;
  } else if ((state_ & kEmojiOpen) != 0 && after == G::kExtend) {
    state |= kEmojiOpen;
  } else if ((state_ & kEmojiOpen) != 0 && after == G::kZwj) {
    state |= kEmojiJoined;
  }
  // The flag alternates along a run of regional indicators: of four, the second joins the first,
  // the third breaks, and the fourth joins the third.
  if (after == G::kRegionalIndicator && (state_ & kOddRegionalIndicators) == 0) {
    state |= kOddRegionalIndicators;
  }
  state_ = static_cast<std::uint8_t>(state);
  return breaks;
}

}  // namespace zanfo::unicode
