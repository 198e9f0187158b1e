// The run over Unicode text: every grapheme cluster that the code page holds
// goes through the byte transforms as its code page bytes, exactly as a byte
// text would; every other cluster goes through whole, as a stand-in that
// keeps its place and its width. The result is Unicode text again, in the
// form the text came in.
//
//   text      "10時〜12時 😀"         〜 and 😀 are foreign to code page 932
//   bytes     "10時■12時 ■"           each ■ a stand-in, as wide as its cluster
//   wrapped   the byte transforms: kana conversion, wrapping
//   quoted    the bytes read back, each stand-in replaced by its cluster, and
//             the quote mark put in front of every line
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/codepage/code_page_map.h"
#include "core/engine/outcome.h"
#include "core/settings/quote_settings.h"
#include "core/text/text.h"
#include "core/unicode/utf.h"

namespace zanfo {

enum class LineEnds : std::uint8_t {
  // Lines end with CR LF; a lone CR or LF is a character like any other.
  kCrLf,
  // Lines end with LF alone, and the text holds no CR: each LF goes through
  // the transforms as a CR LF and comes back as an LF.
  kLf,
};

// Foreign clusters, in the order of the text, by their place in it.
class ForeignClusters {
 public:
  struct Cluster {
    std::uint32_t offset;
    std::uint32_t length;
  };

  // False when there is no memory for one more.
  [[nodiscard]] bool Add(Cluster cluster) noexcept;
  [[nodiscard]] const Cluster& operator[](std::size_t index) const noexcept { return clusters_.get()[index]; }

 private:
  struct FreeDeleter {
    void operator()(Cluster* clusters) const noexcept;
  };

  std::unique_ptr<Cluster, FreeDeleter> clusters_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// `Form` is unicode::Utf8 or unicode::Utf16. The text, the quote mark and
// the map must outlive the run.
template <typename Form>
class UnicodeRun {
 public:
  using Unit = typename Form::Unit;
  using View = std::basic_string_view<Unit>;

  UnicodeRun(View text, View quoteMark, LineEnds lineEnds, CodePageMap& map) noexcept
      : text_(text), quoteMark_(quoteMark), lineEnds_(lineEnds), map_(map) {}

  // Turns the text into bytes and converts and wraps them as `settings` say.
  // Nothing when the quoted text is ready to be written; otherwise why the
  // run ends: kTooLarge for a text of more than kMaxTextSize units or bytes,
  // kOutOfMemory, or kMalformed for a text that is not valid in its form
  // (see malformedAt).
  [[nodiscard]] std::optional<Outcome> Transform(const QuoteSettings& settings) noexcept;
  // Where, in code units, the text stops being valid.
  [[nodiscard]] std::size_t malformedAt() const noexcept { return malformedAt_; }

  // The quoted text's length in code units, without a terminator.
  [[nodiscard]] std::size_t QuotedLength() noexcept;
  // Writes the quoted text and a terminator to `out`, which holds
  // QuotedLength() + 1 units.
  void WriteQuoted(Unit* out) noexcept;

  // For a text that grows as it is written (UTF-8 alone).
  friend Text WriteQuotedText(UnicodeRun<unicode::Utf8>& run, std::size_t& length) noexcept;

 private:
  // Reads the byte text back through the wrapping, for `output` to count or
  // write.
  template <typename Output>
  void ReadBack(Output& output) noexcept;
  [[nodiscard]] std::optional<Outcome> Encode() noexcept;
  [[nodiscard]] bool AddForeign(const Unit* begin, const Unit* end, char*& out) noexcept;
  [[nodiscard]] char* WriteHeld(char32_t c, CodePageChar character, char* out) const noexcept;

  View text_;
  View quoteMark_;
  LineEnds lineEnds_;
  CodePageMap& map_;
  Text bytes_;
  std::size_t byteLength_ = 0;
  std::int32_t lineWidth_ = -1;
  ForeignClusters foreign_;
  std::size_t malformedAt_ = 0;
};

// The quoted text of `run` and a terminator in a text of its own, which grows
// as it is written instead of being counted first; its length in `length`.
// An empty text when memory ran out.
[[nodiscard]] Text WriteQuotedText(UnicodeRun<unicode::Utf8>& run, std::size_t& length) noexcept;

// Reads `bytes`, text of the code page ended by a NUL, into `out` in `Form`,
// which has room for Form::kMaxUnits units a byte, and gives the end. A byte
// that begins no character of the code page reads as U+FFFD.
template <typename Form>
typename Form::Unit* DecodeCodePageText(CodePageMap& map, const char* bytes, typename Form::Unit* out) noexcept;

}  // namespace zanfo
