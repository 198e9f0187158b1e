// The engine for Unicode text: UTF-8 or UTF-16 in pieces of any size, quoted
// to a sink in pieces. Its units may also hold the code page's own bytes,
// one a unit, read as the characters they stand for: so the byte run fills
// lines (line_filler.h) through the same engine, and the Windows program
// carries one engine.
//
// The text is walked one grapheme cluster at a time. A cluster whose every
// character the code page holds is laid out as its code page bytes would
// be: each character as wide as its bytes, so that such text quotes exactly
// as its bytes do. Any other cluster is one piece, 1 or 2 columns wide, that
// is never split. Everything passes through as it came, but for the
// half-width katakana that the settings convert; a UTF-8 byte that begins no
// character passes through too, 1 column wide. In the code page's bytes every
// character is held, and bytes that stand for no character are as wide as
// they are long.
//
//   text      "10時〜12時 😀"         〜 and 😀 are foreign to code page 932
//   widths     1 1 2 2 1 1 2 1 2      the foreign clusters by their looks
//   quoted    the quote mark in front of every line, a line end where a
//             character would pass the wrap width
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/line_rules.h"
#include "core/engine/line_writer.h"
#include "core/engine/lone_widths.h"
#include "core/engine/sink.h"
#include "core/fill/character_line.h"
#include "core/fill/line_filler.h"
#include "core/unicode/cluster_width.h"
#include "core/unicode/grapheme_break.h"
#include "core/unicode/utf.h"

namespace zanfo {

// What the units of a text hold.
enum class TextUnits : std::uint8_t {
  // The text in its form, UTF-8 or UTF-16.
  kUnicode,
  // The code page's bytes, one a unit, with their kana converted already.
  kCodePageBytes,
};

// `Form` is unicode::Utf8 or unicode::Utf16. The quote mark (in the units of
// the text), the map and the sink must outlive the engine.
template <typename Form>
class UnicodeEngine {
 public:
  using Unit = typename Form::Unit;
  using View = std::basic_string_view<Unit>;

  UnicodeEngine(const EngineSettings& settings, View quoteMark, LineRules rules, CodePageMap& map, Sink<Unit>& sink,
                TextUnits units = TextUnits::kUnicode) noexcept;
  UnicodeEngine(const UnicodeEngine&) = delete;
  UnicodeEngine& operator=(const UnicodeEngine&) = delete;

  // The next piece of the text. It may end anywhere, inside a character
  // too: what is left over waits for the next piece.
  void Put(View piece) noexcept;
  // The text has ended: the rest goes to the sink.
  void Finish() noexcept;

 private:
  // The characters of the cluster being read, as the text has them.
  struct Cluster {
    static constexpr std::size_t kMaxCharacters = kMaxClusterCharacters;
    std::array<Unit, kMaxCharacters * Form::kMaxUnits> units;
    // Where each character's units end, and its width in the code page (0
    // for one the code page does not hold).
    std::array<std::uint16_t, kMaxCharacters> ends;
    std::array<std::uint8_t, kMaxCharacters> heldWidths;
    std::array<char32_t, kMaxCharacters> codePoints;
    std::array<std::uint8_t, kMaxCharacters> records;
    std::size_t characters = 0;
    bool held = true;
    // The width when held: the sum of the characters' widths.
    int heldColumns = 0;
    unicode::ClusterWidth width;
  };

  // Walks `at` to `end` and gives how many units at its end begin a
  // character that the next piece completes; none when `final`.
  std::size_t Walk(const Unit* at, const Unit* end, bool final) noexcept;
  const Unit* WalkPrintableAscii(const Unit* at, const Unit* end) noexcept;
  void Character(char32_t c, const Unit* units, std::size_t count) noexcept;
  void ConvertedCharacter(char32_t c) noexcept;
  void ClusterCharacter(char32_t c, const Unit* units, std::size_t count, int heldWidth) noexcept;
  void NotACharacter(const Unit* units, std::size_t count) noexcept;
  void EndCluster() noexcept;
  void PlaceCluster(const ClusterText<Unit>& cluster) noexcept;
  void LineEnd(const Unit* units, std::size_t count) noexcept;
  const Unit* WholeLine(const Unit* at, const Unit* lineEnd) noexcept;
  const Unit* LineAtOnce(const Unit* at, const Unit* lineEnd) noexcept;
  bool ReadLine(const Unit* at, const Unit* lineEnd) noexcept;

  LineRules rules_;
  CodePageMap& map_;
  bool codePageUnits_;
  bool convertKana_;

  std::array<Unit, Form::kMaxUnits> carry_{};
  std::size_t carried_ = 0;
  // A half-width kana that the next character may combine with; 0 for none.
  char32_t waitingKana_ = 0;
  unicode::GraphemeBreaker breaker_;
  Cluster cluster_;
  bool afterPrintableAscii_ = false;
  // A line has just ended; lines of at most `wholeLineUnits_` units, none
  // when it is 0, pass whole (WholeLine).
  bool lineStart_ = false;
  std::ptrdiff_t wholeLineUnits_ = 0;
  // No cluster has been placed yet: a byte-order mark may still come first.
  bool atStart_ = true;

  LineWriter<Unit> lines_;
  // Only when the settings fill lines.
  std::optional<fill::LineFiller<Unit>> filler_;
  // The record of each ASCII character's properties.
  std::array<std::uint8_t, 0x80> asciiRecords_;
  // A line read whole (LineAtOnce), in 8-bit units alone.
  std::conditional_t<std::is_same_v<Unit, char>, fill::CharacterLine<Unit>, std::monostate> characterLine_;
  // What lines read whole and not filled ask of each character, in 8-bit
  // units alone.
  std::conditional_t<std::is_same_v<Unit, char>, LoneWidths, std::monostate> loneWidths_;
};

extern template class UnicodeEngine<unicode::Utf8>;
extern template class UnicodeEngine<unicode::Utf16>;

}  // namespace zanfo
