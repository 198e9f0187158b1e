// One walk over a text that does what the run's transforms and its quoting
// do one after the other: it converts the half-width kana, breaks the lines
// that are too long, and tells where each line of the result begins, in one
// pass and without a text in between. A sink counts what it is told, or
// writes it.
//
// The walk goes character by character where it must, and run by run where
// it can: a run of bytes below 0x80 that need no work, or a run of
// double-byte characters, is placed on the line all at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "scan/byte_scan.h"
#include "sjis/character_classes.h"
#include "sjis/halfwidth_kana.h"

namespace zanfo {

struct WalkSettings {
  // Lines are broken only when it is greater than 0.
  std::int32_t lineWidth = -1;
  bool convertKana = false;
};

// Whether the walk with kana conversion gives what the transforms give: the
// wrapping reads the conversion's full-width codes as double-byte characters
// only where both of their lead bytes (0x81, 0x83) are lead bytes.
inline bool WalkConvertsKanaAsTheTransformsDo() noexcept { return IsLeadByte('\x81') && IsLeadByte('\x83'); }

// The sink is told, in the order of the result:
//   Characters(begin, end, width)  characters of the text, unchanged, each
//                                  `width` bytes (1, or 2 for double-byte ones)
//   Kana(code)                     a half-width kana converted to `code`
//   LineEnd()                      a CR LF of the text; a line begins after it
//   Break()                        a CR LF put in; a line begins after it
template <typename Sink>
class QuotingWalk {
 public:
  QuotingWalk(WalkSettings settings, Sink& sink) noexcept : settings_(settings), sink_(sink) {}

  // Walks `text`, which ends at `end` with a NUL. False, at the first one,
  // where a lead byte stands right before a CR or the end: the transforms
  // read such a text in ways the walk does not follow.
  [[nodiscard]] bool Walk(const char* text, const char* end) noexcept {
    const std::uint8_t lastPlain = LastPlainByte();
    // Where CR is a lead byte, a CR LF still ends a line.
    const bool crIsLead = IsLeadByte(kCr);
    for (const char* at = text; at != end;) {
      const auto byte = static_cast<std::uint8_t>(*at);
      if (byte >= kFirstPlainByte && byte <= lastPlain) {
        const char* plainEnd = scan::FindByteOutside(at + 1, end, kFirstPlainByte, lastPlain);
        Place<1>(at, plainEnd);
        at = plainEnd;
      } else if (byte == kCr && at[1] == kLf) {
        sink_.LineEnd();
        column_ = 0;
        at += 2;
      } else if (IsLeadByte(byte)) {
        const char* run = at;
        while (run != end && IsLeadByte(*run) && !(crIsLead && run[0] == kCr && run[1] == kLf)) {
          // A trail byte is never below 0x0E but for these two.
          const auto trail = static_cast<std::uint8_t>(run[1]);
          if (trail <= kCr && (trail == '\0' || trail == kCr)) return false;
          run += 2;
        }
        Place<2>(at, run);
        at = run;
      } else if (settings_.convertKana && IsHalfwidthKana(byte)) {
        const char* cursor = at;
        const std::uint16_t code = NextFullwidthCode(cursor);
        Fit(2);
        sink_.Kana(code);
        at = cursor;
      } else {
        Place<1>(at, at + 1);
        ++at;
      }
    }
    return true;
  }

 private:
  static constexpr char kCr = '\r';
  static constexpr char kLf = '\n';
  // Below it lie CR, LF and the other controls, which go one by one.
  static constexpr std::uint8_t kFirstPlainByte = 0x0E;

  // The last byte of the plain run: below 0x80, and below any lead byte.
  static std::uint8_t LastPlainByte() noexcept {
    std::uint8_t last = kFirstPlainByte;
    while (last < 0x7F && !IsLeadByte(static_cast<std::uint8_t>(last + 1))) ++last;
    return last;
  }

  // Makes room for a character of `width` on the line: a break falls in
  // front of it when it would end past the line's width, also at the start
  // of a line.
  void Fit(int width) noexcept {
    if (settings_.lineWidth <= 0) return;
    column_ += width;
    if (column_ > settings_.lineWidth) {
      sink_.Break();
      column_ = width;
    }
  }

  // Places the characters from `begin` to `end`, each `kWidth` bytes, on as
  // many lines as they need.
  //
  //   width 5, column 3:  | a b c | d e | f g h i j | k l     five letters
  //                                 ^ 2 fit, then a break, then 5 a line
  template <int kWidth>
  void Place(const char* begin, const char* end) noexcept {
    if (settings_.lineWidth <= 0) {
      sink_.Characters(begin, end, kWidth);
      return;
    }
    while (begin != end) {
      const std::int64_t left = (end - begin) / kWidth;
      const std::int64_t room = settings_.lineWidth - column_;
      const std::int64_t fit = room <= 0 ? 0 : std::min(room / kWidth, left);
      if (fit > 0) {
        sink_.Characters(begin, begin + fit * kWidth, kWidth);
        column_ += fit * kWidth;
        begin += fit * kWidth;
        continue;
      }
      Fit(kWidth);
      sink_.Characters(begin, begin + kWidth, kWidth);
      begin += kWidth;
    }
  }

  WalkSettings settings_;
  Sink& sink_;
  std::int64_t column_ = 0;
};

}  // namespace zanfo
