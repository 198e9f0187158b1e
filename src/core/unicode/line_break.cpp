#include "core/unicode/line_break.h"

#include <utility>

#include "core/unicode/line_break_properties.h"

namespace zanfo::unicode {
namespace {

// The classes the rules tell apart. First the Line_Break classes, numbered
// as LineBreakClass numbers them (kCj never occurs: the rules resolve it),
// then the classes that LB30 and LB30b split off: brackets of East Asian
// typesetting and unassigned pictographic code points, and, with
// kStrictJapanese, the quotation marks that open (Pi) and close (Pf). A
// character is of one of these.
//
// Then the states: the class of the character before, refined by what came
// before it, as far as a rule looks back that far. The refinements are the
// number that a separator or closing bracket continues (LB25), the Hebrew
// letter before a hyphen (LB21a), the odd regional indicator (LB30a) and,
// with kStrictJapanese, the hyphen that begins a word, the closing quotation
// mark after East Asian text and the quotation mark of either direction
// after other text.
enum Class : std::uint8_t {
  kAl, kBk, kCr, kLf, kNl, kSp, kZw, kWj, kGl, kCm, kZwj, kBa, kBb, kB2, kHy, kCb, kCl, kCp, kEx, kIn,
  kNs, kCj, kOp, kQu, kIs, kNu, kPo, kPr, kSy, kHl, kId, kEb, kEm, kH2, kH3, kJl, kJv, kJt, kRi,
  kOpEastAsian,
  kCpEastAsian,
  kIdUnassignedPictographic,
  kQuPi,
  kQuPf,
  kClasses,
  kStartOfText = kClasses,
  kSyInNumber,
  kIsInNumber,
  kClAfterNumber,
  kCpAfterNumber,
  kCpEastAsianAfterNumber,
  kHyAfterHl,
  kBaAfterHl,
  kRiOdd,
  kHyStartingWord,
  kBaStartingWord,
  kQuPfAfterEastAsian,
  kQuAfterOtherText,
  kStates,
};
static_assert(kRi == static_cast<unsigned>(LineBreakClass::kRi), "Class numbers the Line_Break classes alike");

constexpr char32_t kLeftDoubleQuotationMark = 0x201C;   // “
constexpr char32_t kRightDoubleQuotationMark = 0x201D;  // ”
constexpr char32_t kHyphen = 0x2010;                    // ‐

// The class of a quotation mark (QU) of the general category Pi, which
// opens, or Pf, which closes; kQu for the others.
constexpr Class QuotationClass(char32_t c) noexcept {
  switch (c) {
    case 0x00AB: case 0x2018: case 0x201B: case 0x201C: case 0x201F: case 0x2039:
    case 0x2E02: case 0x2E04: case 0x2E09: case 0x2E0C: case 0x2E1C: case 0x2E20: return kQuPi;
    case 0x00BB: case 0x2019: case 0x201D: case 0x203A:
    case 0x2E03: case 0x2E05: case 0x2E0A: case 0x2E0D: case 0x2E1D: case 0x2E21: return kQuPf;
    default: return kQu;
  }
}

// The verdicts after spaces come first, so that they fit in fewer bits.
enum Verdict : std::uint8_t {
  kBreak,
  kNoBreak,
  // Known once more of the text is.
  kWait,
  kMandatoryBreak,
  // A combining mark that joins the character before (LB9): no break, and
  // the rules go on to see that character before the next one.
  kJoin,
  // After a quotation mark: a break where the character after it is East
  // Asian, else none.
  kBreakBeforeEastAsian,
  // Before a quotation mark: after East Asian text, known once the
  // character after the mark is; after other text, no break.
  kWaitAfterEastAsian,
};

template <typename... Classes>
constexpr bool In(Class c, Classes... set) noexcept {
  return ((c == set) || ...);
}

// The class a state refines.
constexpr Class Base(Class state) noexcept {
  switch (state) {
    case kSyInNumber: return kSy;
    case kIsInNumber: return kIs;
    case kClAfterNumber: return kCl;
    case kCpAfterNumber: return kCp;
    case kCpEastAsianAfterNumber: return kCpEastAsian;
    case kHyAfterHl:
    case kHyStartingWord: return kHy;
    case kBaAfterHl:
    case kBaStartingWord: return kBa;
    case kRiOdd: return kRi;
    case kQuPfAfterEastAsian: return kQuPf;
    case kQuAfterOtherText: return kQu;
    default: return state;
  }
}

constexpr bool IsOpen(Class c) noexcept { return In(c, kOp, kOpEastAsian); }
constexpr bool IsQuotation(Class c) noexcept { return In(c, kQu, kQuPi, kQuPf); }
constexpr bool IsCloseParenthesis(Class c) noexcept { return In(c, kCp, kCpEastAsian); }
constexpr bool IsLetter(Class c) noexcept { return In(c, kAl, kHl); }
constexpr bool IsAffix(Class c) noexcept { return In(c, kPr, kPo); }
constexpr bool IsIdeographic(Class c) noexcept { return In(c, kId, kIdUnassignedPictographic, kEb, kEm); }
constexpr bool IsJamo(Class c) noexcept { return In(c, kJl, kJv, kJt, kH2, kH3); }
// NU (NU | SY | IS)* stands before (LB25).
constexpr bool InNumber(Class state) noexcept { return In(state, kNu, kSyInNumber, kIsInNumber); }
// NU (NU | SY | IS)* (CL | CP) stands before (LB25).
constexpr bool AfterNumber(Class state) noexcept {
  return In(state, kClAfterNumber, kCpAfterNumber, kCpEastAsianAfterNumber);
}

// The rules of UAX #14 for Unicode 15.0, in their order; the first that
// applies decides. `before` is the state before `after`; with `spaces`, it
// is the state before the spaces that stand right before `after`. LB3, the
// end of the text, is the caller's, and LB8a, which looks at the character
// right before, LineBreaker's own.
constexpr Verdict Decide(Class before, bool spaces, Class after, LineBreakRules rules) noexcept {
  const bool strict = rules == LineBreakRules::kStrictJapanese;
  const Class b = Base(before);
  if (b == kStartOfText && !spaces) return kNoBreak;                                     // LB2
  if (!spaces) {
    if (b == kCr && after == kLf) return kNoBreak;                                       // LB5
    if (In(b, kBk, kCr, kLf, kNl)) return kMandatoryBreak;                              // LB4, LB5
  }
  if (In(after, kBk, kCr, kLf, kNl)) return kNoBreak;                                    // LB6
  if (In(after, kSp, kZw)) return kNoBreak;                                              // LB7
  if (b == kZw) return kBreak;                                                           // LB8
  if (In(after, kCm, kZwj)) {
    // The start of the text, line ends and ZW have been dealt with above.
    if (!spaces) return kJoin;                                                           // LB9
    after = kAl;                                                                         // LB10
  }
  const Class right = spaces ? kSp : b;  // the character right before `after`
  if (after == kWj || right == kWj) return kNoBreak;                                     // LB11
  if (right == kGl) return kNoBreak;                                                     // LB12
  if (after == kGl && !In(right, kSp, kBa, kHy)) return kNoBreak;                        // LB12a
  // A '/' after a space may begin a path: known by what follows it.
  if (strict && spaces && after == kSy && !IsOpen(b)) return kWait;
  if (In(after, kCl, kCp, kCpEastAsian, kEx, kSy)) return kNoBreak;                      // LB13
  if (after == kIs && !strict) return kNoBreak;                                          // LB13
  if (IsOpen(b)) return kNoBreak;                                                        // LB14
  if (IsQuotation(b) && IsOpen(after)) return kNoBreak;                                  // LB15
  if ((b == kCl || IsCloseParenthesis(b)) && after == kNs) return kNoBreak;              // LB16
  if (b == kB2 && after == kB2) return kNoBreak;                                         // LB17
  // ICU: after a space, a '.' before a digit may begin a line; no other.
  if (after == kIs) return spaces ? kWait : kNoBreak;
  // What may not begin a line does not after a space either.
  if (strict && spaces && after == kNs) return kNoBreak;
  if (spaces) return kBreak;                                                             // LB18
  if (strict && (IsQuotation(after) || IsQuotation(b))) {
    // LB19 and LB19a of Unicode 15.1: an opening mark may begin a line and
    // a closing one end it only between East Asian characters. A mark of
    // either direction (") opens between East Asian text and other text, or
    // closes between other text and East Asian text.
    if (In(after, kBa, kHy, kNs, kIn, kQuPf) || b == kBb) return kNoBreak;
    if (In(after, kQuPi, kQu)) return kWaitAfterEastAsian;
    if (In(before, kQuPfAfterEastAsian, kQuAfterOtherText)) return kBreakBeforeEastAsian;
    return kNoBreak;
  }
  if (IsQuotation(after) || IsQuotation(b)) return kNoBreak;                             // LB19
  if (after == kCb || b == kCb) return kBreak;                                           // LB20
  // ICU: a hyphen that begins a word stays with it.
  if (In(before, kHyStartingWord, kBaStartingWord) && after == kAl) return kNoBreak;
  if (In(after, kBa, kHy, kNs) || b == kBb) return kNoBreak;                             // LB21
  if (In(before, kHyAfterHl, kBaAfterHl)) return kNoBreak;                               // LB21a
  if (b == kSy && after == kHl) return kNoBreak;                                         // LB21b
  if (after == kIn) return kNoBreak;                                                     // LB22
  if ((IsLetter(b) && after == kNu) || (b == kNu && IsLetter(after))) return kNoBreak;   // LB23
  if ((b == kPr && IsIdeographic(after)) || (IsIdeographic(b) && after == kPo)) {
    return kNoBreak;                                                                     // LB23a
  }
  if ((IsAffix(b) && IsLetter(after)) || (IsLetter(b) && IsAffix(after))) return kNoBreak;  // LB24
  // LB25, as regular expressions: (PR | PO) × (OP | HY)? NU, (OP | HY) × NU,
  // NU (NU | SY | IS)* × (NU | SY | IS | CL | CP) and
  // NU (NU | SY | IS)* (CL | CP)? × (PO | PR). With an HY between, LB21
  // has decided already; with an OP, the NU after it decides.
  if (IsAffix(b) && after == kNu) return kNoBreak;
  if (IsAffix(b) && IsOpen(after)) return kWait;
  if (b == kHy && after == kNu) return kNoBreak;
  if (InNumber(before) && In(after, kNu, kSy, kIs, kCl, kCp, kCpEastAsian)) return kNoBreak;
  if ((InNumber(before) || AfterNumber(before)) && IsAffix(after)) return kNoBreak;
  // ICU: a separator before a digit begins a number.
  if (strict && b == kIs && after == kNu) return kNoBreak;
  if (b == kJl && In(after, kJl, kJv, kH2, kH3)) return kNoBreak;                        // LB26
  if (In(b, kJv, kH2) && In(after, kJv, kJt)) return kNoBreak;                           // LB26
  if (In(b, kJt, kH3) && after == kJt) return kNoBreak;                                  // LB26
  if ((IsJamo(b) && after == kPo) || (b == kPr && IsJamo(after))) return kNoBreak;       // LB27
  if (IsLetter(b) && IsLetter(after)) return kNoBreak;                                   // LB28
  if (b == kIs && IsLetter(after)) return kNoBreak;                                      // LB29
  if ((IsLetter(b) || b == kNu) && after == kOp) return kNoBreak;                        // LB30
  if (b == kCp && (IsLetter(after) || after == kNu)) return kNoBreak;                    // LB30
  if (before == kRiOdd && after == kRi) return kNoBreak;                                 // LB30a
  if (In(b, kEb, kIdUnassignedPictographic) && after == kEm) return kNoBreak;            // LB30b
  return kBreak;                                                                         // LB31
}

// The state after `after`, which is no space and no joining mark. A hyphen
// that begins a word is LineBreaker's to tell: whether a line may break
// before it is no matter of the state.
constexpr Class Next(Class before, bool spaces, Class after) noexcept {
  const bool number = !spaces && InNumber(before);
  switch (after) {
    case kSy: return number ? kSyInNumber : kSy;
    case kIs: return number ? kIsInNumber : kIs;
    case kCl: return number ? kClAfterNumber : kCl;
    case kCp: return number ? kCpAfterNumber : kCp;
    case kCpEastAsian: return number ? kCpEastAsianAfterNumber : kCpEastAsian;
    case kHy: return !spaces && before == kHl ? kHyAfterHl : kHy;
    case kBa: return !spaces && before == kHl ? kBaAfterHl : kBa;
    case kRi: return !spaces && before == kRiOdd ? kRi : kRiOdd;
    default: return after;
  }
}

// For every state and class: the verdicts of Decide for each rule set,
// without spaces and with spaces between, and the state after the class when
// no spaces stand before it; after spaces, the state is the class's own,
// refined by nothing before it. A pair table, as UAX #14 calls it, made by
// the rules themselves, in 16 bits an entry: after spaces, a verdict is
// never a mandatory break nor a join, and fits in 2 bits.
//
//   bit  15       10 9     8 7     5 4     3 2     0
//        next state  strict    strict  Unicode Unicode
//                    spaced    adjacent spaced adjacent
constexpr unsigned kAdjacentBits = 3;
constexpr unsigned kSpacedBits = 2;
constexpr unsigned kRuleSetBits = kAdjacentBits + kSpacedBits;
constexpr unsigned kNextShift = 2 * kRuleSetBits;

// A combining mark that joins nothing is a letter (LB10).
constexpr Class Unjoined(Class c) noexcept { return In(c, kCm, kZwj) ? kAl : c; }

struct PairTable {
  std::uint16_t entries[kStates][kClasses];
  std::uint8_t afterSpaces[kClasses];
  bool fits = true;
};

constexpr PairTable MakePairTable() noexcept {
  PairTable table{};
  for (unsigned after = 0; after < kClasses; ++after) {
    table.afterSpaces[after] = Next(kStartOfText, true, Unjoined(static_cast<Class>(after)));
  }
  for (unsigned before = 0; before < kStates; ++before) {
    for (unsigned after = 0; after < kClasses; ++after) {
      unsigned entry = unsigned{Next(static_cast<Class>(before), false, Unjoined(static_cast<Class>(after)))}
                       << kNextShift;
      for (const LineBreakRules rules : {LineBreakRules::kUnicode, LineBreakRules::kStrictJapanese}) {
        const unsigned adjacent = Decide(static_cast<Class>(before), false, static_cast<Class>(after), rules);
        const unsigned spaced = Decide(static_cast<Class>(before), true, static_cast<Class>(after), rules);
        table.fits = table.fits && spaced < 1u << kSpacedBits;
        entry |= (adjacent | spaced << kAdjacentBits) << kRuleSetBits * static_cast<unsigned>(rules);
      }
      table.entries[before][after] = static_cast<std::uint16_t>(entry);
    }
  }
  return table;
}

constexpr PairTable kPairs = MakePairTable();
static_assert(kPairs.fits, "the verdicts after spaces fit in their bits");
static_assert(kStates <= 1u << (16 - kNextShift), "the states fit in their bits");
static_assert(kWaitAfterEastAsian < 1u << kAdjacentBits, "the verdicts fit in their bits");

// The class the rules tell a character apart by: small kana and ー are
// nonstarters for both rule sets, and LB30 and LB30b set apart the brackets
// of East Asian typesetting and unassigned pictographic code points.
constexpr Class ClassOf(LineBreakProperties properties) noexcept {
  const auto c = static_cast<Class>(properties.lineBreak());
  if (c == kCj) return kNs;
  if (c == kOp && properties.eastAsian()) return kOpEastAsian;
  if (c == kCp && properties.eastAsian()) return kCpEastAsian;
  if (c == kId && properties.unassignedPictographic()) return kIdUnassignedPictographic;
  return c;
}

// What kind of text a character that does not join the one before it is,
// as the rules for quotation marks tell it apart.
constexpr LineBreaker::Neighbour NeighbourOf(Class c, LineBreakProperties properties) noexcept {
  if (In(c, kSp, kBk, kCr, kLf, kNl, kZw)) return LineBreaker::Neighbour::kNone;
  return properties.eastAsian() ? LineBreaker::Neighbour::kEastAsian : LineBreaker::Neighbour::kOtherText;
}

}  // namespace

LineBreaker::LineBreaker(LineBreakRules rules) noexcept : rules_(rules), before_(kStartOfText) {}

BreakOpportunities LineBreaker::Feed(std::size_t position, char32_t c) noexcept {
  return Feed(position, c, LineBreakPropertiesOf(c));
}

BreakOpportunities LineBreaker::Feed(std::size_t position, char32_t c, LineBreakProperties properties) noexcept {
  BreakOpportunities found;
  const bool strict = rules_ == LineBreakRules::kStrictJapanese;
  Class original = ClassOf(properties);
  if (original == kQu && strict) {
    // Japanese text sets “ and ” as brackets.
    original = c == kLeftDoubleQuotationMark    ? kOp
               : c == kRightDoubleQuotationMark ? kCl
                                                : QuotationClass(c);
  }
  const std::uint16_t entry = kPairs.entries[before_][original];
  const unsigned verdicts = entry >> kRuleSetBits * static_cast<unsigned>(rules_);
  auto verdict = static_cast<Verdict>(spaces_ ? verdicts >> kAdjacentBits & ((1u << kSpacedBits) - 1)
                                              : verdicts & ((1u << kAdjacentBits) - 1));
  if (verdict == kBreakBeforeEastAsian) verdict = properties.eastAsian() ? kBreak : kNoBreak;
  if (verdict == kWaitAfterEastAsian) verdict = last_ == Neighbour::kEastAsian ? kWait : kNoBreak;
  if (joiner_ && verdict != kJoin) verdict = kNoBreak;  // LB8a
  joiner_ = original == kZwj;
  if (verdict == kJoin) return found;

  const Class after = Unjoined(original);
  const Neighbour neighbour = NeighbourOf(after, properties);
  if (wait_ != kNothing) Settle(after, neighbour, found);
  const bool breaks = verdict == kBreak || verdict == kMandatoryBreak;
  found.Add(breaks, position, verdict == kMandatoryBreak);
  if (verdict == kWait) {
    wait_ = after == kQuPi ? kEastAsianAfterQuotation
            : after == kQu ? kOtherTextAfterQuotation
            : !spaces_     ? kNumberAfterBracket
            : after == kSy ? kPathAfterSpace
                           : kNumberAfterSeparator;
    waitPosition_ = position;
  }
  const Neighbour before = std::exchange(last_, neighbour);
  if (after == kSp) {
    spaces_ = true;
    return found;
  }
  const bool atStart = before_ == kStartOfText && !spaces_;
  before_ = spaces_ ? kPairs.afterSpaces[after] : static_cast<std::uint8_t>(entry >> kNextShift);
  if (strict && !spaces_) {
    // A closing mark after East Asian text, and a mark of either direction
    // after other text, may let a line break after them.
    if (after == kQuPf && before == Neighbour::kEastAsian) before_ = kQuPfAfterEastAsian;
    if (after == kQu && before == Neighbour::kOtherText) before_ = kQuAfterOtherText;
  }
  spaces_ = false;
  // ICU: a hyphen where a line may begin, or at the start, begins a word.
  if ((after == kHy || c == kHyphen) && (breaks || atStart) && strict) {
    before_ = after == kHy ? kHyStartingWord : kBaStartingWord;
  }
  return found;
}

// Decides the undecided position by `after`, the class of the next character
// that does not join the one before it, and what kind of text it is.
void LineBreaker::Settle(std::uint8_t after, Neighbour neighbour, BreakOpportunities& found) noexcept {
  bool breaks = false;
  switch (wait_) {
    case kNumberAfterBracket:
      if (after == kIs && rules_ == LineBreakRules::kStrictJapanese) {
        wait_ = kNumberAfterBracketAndSeparator;
        return;
      }
      breaks = after != kNu;
      break;
    case kNumberAfterBracketAndSeparator: breaks = after != kNu; break;
    case kNumberAfterSeparator: breaks = after == kNu; break;
    case kPathAfterSpace: breaks = IsLetter(static_cast<Class>(after)) || In(static_cast<Class>(after), kNu, kIs) ||
                                   IsIdeographic(static_cast<Class>(after));
      break;
    case kEastAsianAfterQuotation: breaks = neighbour == Neighbour::kEastAsian; break;
    case kOtherTextAfterQuotation: breaks = neighbour == Neighbour::kOtherText; break;
    case kNothing: return;
  }
  found.Add(breaks, waitPosition_, false);
  wait_ = kNothing;
}

BreakOpportunities LineBreaker::Finish() noexcept {
  BreakOpportunities found;
  // No digit follows: a bracket after a number's sign may begin a line, a
  // '.' after a space may not.
  found.Add(wait_ == kNumberAfterBracket || wait_ == kNumberAfterBracketAndSeparator, waitPosition_, false);
  *this = LineBreaker(rules_);
  return found;
}

}  // namespace zanfo::unicode
