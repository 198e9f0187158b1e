// Where a line of text may break (UAX #14, the Unicode line breaking
// algorithm), found one character at a time: a decision of the text alone.
// Where a line does break, among these places, is the caller's to choose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/unicode/line_break_properties.h"

namespace zanfo::unicode {

// The rules a LineBreaker follows.
enum class LineBreakRules : std::uint8_t {
  // UAX #14 for Unicode 15.0 as its LineBreakTest.txt checks it, numbers
  // found as its section 8.2 (example 7) finds them. Small kana and ー, the
  // conditional Japanese starters, are nonstarters, as the algorithm
  // resolves them when nothing else is known.
  kUnicode,
  // The strict Japanese tailoring, as ICU applies it (locale ja@lb=strict):
  // small kana and ー never start a line, as above; “ opens and ” closes
  // like a bracket, so that “ never ends a line and ” never starts one.
  // ICU's rules depart from UAX #14 in three more places, which these
  // follow too:
  // - A '.' or ',' before a digit keeps it: ".5" and "-.5" stay whole, and a
  //   line may begin before such a ".5" after a space.
  // - A hyphen that begins a word keeps it: after a space, "-v" stays
  //   whole.
  // - U+2010 (‐) is such a hyphen too.
  // Three tailorings of its own make mail read well, and ICU does not make
  // them:
  // - A '/' that begins a path may begin a line after a space: "see
  //   /etc/hosts" breaks before the path.
  // - What may not begin a line (small kana, ー, ・, the other nonstarters)
  //   does not begin one after a space either.
  // - Quotation marks follow LB19 and LB19a of Unicode 15.1, on the data
  //   of 15.0: ‘ may begin a line and ’ end one only between East Asian
  //   characters (あ‘か, き’で), and a quotation mark next to East Asian text
  //   breaks as a bracket does. A mark of either direction (" and ') opens
  //   between East Asian and other text (。"/etc) and closes between other
  //   and East Asian text ("で); elsewhere no line breaks beside it.
  kStrictJapanese,
};

// A place where a line may begin: before the character fed at `position`.
struct BreakOpportunity {
  std::size_t position;
  // A line must begin here: after a line end (LF, CR, CR LF, NEL, VT, FF,
  // U+2028, U+2029).
  bool mandatory;

  bool operator==(const BreakOpportunity&) const noexcept = default;
};

// The opportunities that one call found, in text order; at most two.
class BreakOpportunities {
 public:
  [[nodiscard]] const BreakOpportunity* begin() const noexcept { return found_.data(); }
  [[nodiscard]] const BreakOpportunity* end() const noexcept { return found_.data() + count_; }
  [[nodiscard]] std::size_t size() const noexcept { return count_; }
  [[nodiscard]] bool empty() const noexcept { return count_ == 0; }

 private:
  friend class LineBreaker;
  // Adds an opportunity when `breaks`, which a call does twice at the most;
  // without a branch, as breaks and no breaks follow each other at random in
  // most text.
  void Add(bool breaks, std::size_t position, bool mandatory) noexcept {
    found_[count_] = {position, mandatory};
    count_ = static_cast<std::uint8_t>(count_ + breaks);
  }

  std::array<BreakOpportunity, 2> found_{};
  std::uint8_t count_ = 0;
};

// Fed the characters of a text in order, tells where lines may break. Each
// character comes with a position of the caller's choice (an offset in its
// text, say), and Feed hands back the opportunities it has come to know.
// Most are known as soon as the character after them is fed. One at a time
// may wait for more of the text, never longer than two more characters that
// are no combining marks, and undecided() says where:
//
// - before an opening bracket after a sign that goes before or after a
//   number ($, ¥, +, %), until a character other than a combining mark
//   follows the bracket: "$(5" stays whole, "$(a" may break after the $
//   (with kStrictJapanese, a '.' or ',' after the bracket waits for the
//   character after it too);
// - with kStrictJapanese, before a '.' or ',' after a space, until a
//   character other than a combining mark follows it: ".5" may begin a
//   line, ".com" may not; before a '/' after a space in the same way:
//   "/etc" may begin a line, "/ " may not;
// - with kStrictJapanese, before a quotation mark after East Asian text,
//   until the character after the mark tells whether it opens.
//
//   LineBreaker breaker(LineBreakRules::kStrictJapanese);
//   for (std::size_t i = 0; i < text.size(); ++i) {
//     for (const BreakOpportunity& at : breaker.Feed(i, text[i])) filler.MayBreakBefore(at.position);
//     // Every position fed so far is decided now, but breaker.undecided() if any.
//   }
//   for (const BreakOpportunity& at : breaker.Finish()) filler.MayBreakBefore(at.position);
//
// No opportunity is reported before the first character, nor at the end of
// the text, where a line always ends.
//
// A line never breaks inside a grapheme cluster as far as these rules keep
// clusters whole: CR LF (LB5), a character and the combining marks or ZWJ
// after it (LB9), whatever follows a ZWJ (LB8a, which keeps emoji ZWJ
// sequences whole), Hangul syllables of jamo (LB26), flags (LB30a) and an
// emoji base with its modifier (LB30b). They break between a space and a
// combining mark after it, after a prepended character (U+0600), before a
// spacing mark that breaks like a letter (Thai ำ), before a mark that glues
// (U+035C) after a hyphen, and before an emoji modifier after a character
// that is no emoji base: the caller, which finds the clusters, must not break
// there.
class LineBreaker {
 public:
  // What the character beside a quotation mark is: East Asian (East Asian
  // Width F, W or H), other text, or none (a space, a line end, the start).
  enum class Neighbour : std::uint8_t { kNone, kEastAsian, kOtherText };

  explicit LineBreaker(LineBreakRules rules) noexcept;

  // Takes the next character of the text.
  [[nodiscard]] BreakOpportunities Feed(std::size_t position, char32_t c) noexcept;
  // The same, with the properties the caller looked up already.
  [[nodiscard]] BreakOpportunities Feed(std::size_t position, char32_t c, LineBreakProperties properties) noexcept;
  // Ends the text: gives the opportunity still undecided, if it is one, and
  // makes the breaker ready for a new text.
  [[nodiscard]] BreakOpportunities Finish() noexcept;
  // The position, fed earlier, whose decision waits for more of the text;
  // none when every position fed is decided.
  [[nodiscard]] std::optional<std::size_t> undecided() const noexcept {
    if (wait_ == kNothing) return std::nullopt;
    return waitPosition_;
  }

 private:
  // What an undecided position waits for.
  enum Wait : std::uint8_t {
    kNothing,
    // A digit after the bracket after a number's sign: no break before the bracket.
    kNumberAfterBracket,
    // The same, with a '.' or ',' after the bracket in between.
    kNumberAfterBracketAndSeparator,
    // A digit after the '.' or ',' after a space: a break before it.
    kNumberAfterSeparator,
    // A letter, digit, '.' or ideograph after the '/' after a space: a break
    // before it.
    kPathAfterSpace,
    // East Asian text after an opening quotation mark after East Asian
    // text: a break before the mark.
    kEastAsianAfterQuotation,
    // Other text after a quotation mark of either direction after East
    // Asian text: a break before the mark.
    kOtherTextAfterQuotation,
  };

  void Settle(std::uint8_t after, Neighbour neighbour, BreakOpportunities& found) noexcept;

  LineBreakRules rules_;
  // What the rules remember of the text before: the class of the last
  // character that is neither a space nor a combining mark that joins the
  // character before it, refined with what came before that (the classes of
  // line_break.cpp); whether spaces followed it; and whether the character
  // right before was a ZWJ.
  std::uint8_t before_;
  bool spaces_ = false;
  bool joiner_ = false;
  // What the last character that joins no other was.
  Neighbour last_ = Neighbour::kNone;
  Wait wait_ = kNothing;
  std::size_t waitPosition_ = 0;
};

}  // namespace zanfo::unicode
