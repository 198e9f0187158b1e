// The lines of the quoted text as the engine writes them: the quote mark in
// front of each line, a line end wherever a line is broken, and the text in
// between, collected into pieces for the sink.
//
// It also places pieces at the exact wrap width, the way the byte wrap does:
// a piece goes to the next line when it would pass the width. The line
// filler (line_filler.h) places them otherwise, through Text and Break.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/engine/cluster_text.h"
#include "core/engine/line_rules.h"
#include "core/engine/sink.h"
#include "core/scan/first_above.h"

namespace zanfo {

// Copies the few units of a character or a cluster: a loop the compiler
// unrolls, where the library would be called for each one.
template <typename Unit>
void CopyFew(const Unit* from, std::size_t count, Unit* to) noexcept {
  for (std::size_t unit = 0; unit < count; ++unit) to[unit] = from[unit];
}

template <typename Unit>
class LineWriter {
 public:
  using View = std::basic_string_view<Unit>;

  // The quote mark and the sink must outlive the writer.
  LineWriter(View quoteMark, LineRules rules, std::optional<std::int32_t> wrapWidth, Sink<Unit>& sink) noexcept
      : quoteMark_(quoteMark),
        rules_(rules),
        sink_(sink),
        wrapWidth_(wrapWidth.value_or(0)),
        breakWithCrLf_(rules.lineEnds == LineEnds::kCrLf) {}
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Text on the current line, behind the quote mark when the line has none
  // yet.
  void Text(const Unit* units, std::size_t count) noexcept {
    if (std::exchange(quoteMarkDue_, false)) WriteQuoteMark();
    Write(units, count);
    endsWithLineEnd_ = false;
  }

  // A piece of `columns` columns: it goes on the current line, or begins the
  // next when it would pass the wrap width. It begins the next one even at
  // the start of a line, as the byte wrap does for a double-byte character
  // at a width of 1.
  void Piece(int columns, const Unit* units, std::size_t count) noexcept {
    if (std::exchange(quoteMarkDue_, false)) WriteQuoteMark();
    if (wrapWidth_ > 0) {
      column_ += columns;
      if (column_ > wrapWidth_) {
        Break();
        column_ = columns;
      }
    }
    Write(units, count);
    endsWithLineEnd_ = false;
  }

  // A cluster as the byte wrap would place it: a held one character by
  // character, each as wide as its bytes, any other one whole.
  void Cluster(const ClusterText<Unit>& cluster) noexcept {
    if (!cluster.held) {
      Piece(cluster.columns, cluster.units, cluster.length());
      return;
    }
    for (std::size_t character = 0, begin = 0; character < cluster.characters; ++character) {
      Piece(cluster.heldWidths[character], cluster.units + begin, cluster.ends[character] - begin);
      begin = cluster.ends[character];
    }
  }

  // `count` pieces of one unit and one column each, as Piece would place
  // them one by one.
  void PlainPieces(const Unit* units, std::size_t count) noexcept {
    if (count == 0) return;
    if (std::exchange(quoteMarkDue_, false)) WriteQuoteMark();
    endsWithLineEnd_ = false;
    if (wrapWidth_ <= 0) {
      Write(units, count);
      return;
    }
    while (count != 0) {
      if (column_ >= wrapWidth_) {
        Break();
        column_ = 0;
      }
      const auto taken =
          static_cast<std::size_t>(std::min<std::int64_t>(wrapWidth_ - column_, static_cast<std::int64_t>(count)));
      Write(units, taken);
      column_ += static_cast<std::int64_t>(taken);
      units += taken;
      count -= taken;
    }
  }

  // `count` pieces, character `i` of them from units[begins[i]] to
  // units[begins[i + 1]] and columns[i + 1] - columns[i] wide, as Piece would
  // place them one by one: as many as fit at a time.
  void Pieces(const Unit* units, const std::uint16_t* begins, const std::uint32_t* columns,
              std::size_t count) noexcept {
    if (count == 0) return;
    if (std::exchange(quoteMarkDue_, false)) WriteQuoteMark();
    endsWithLineEnd_ = false;
    if (wrapWidth_ <= 0) {
      Write(units, begins[count]);
      return;
    }
    for (std::size_t begin = 0; begin < count;) {
      const std::int64_t room = wrapWidth_ - column_;
      std::size_t end = begin;
      if (room > 0) {
        const std::uint32_t* const fits =
            scan::FirstAbove(columns + begin + 1, columns + count + 1, columns[begin] + static_cast<std::uint32_t>(room));
        end = static_cast<std::size_t>(fits - columns) - 1;
      }
      if (end == begin) {
        // The next piece does not fit: it begins the next line, alone when
        // it is wider than the width.
        Break();
        column_ = 0;
        if (static_cast<std::int64_t>(columns[begin + 1] - columns[begin]) <= wrapWidth_) continue;
        end = begin + 1;
      }
      Write(units + begins[begin], std::size_t{begins[end]} - begins[begin]);
      column_ += columns[end] - columns[begin];
      begin = end;
    }
  }

  // A line end of the text: LF or CR LF. A break ends its line as the last
  // line end did.
  void LineEnd(const Unit* units, std::size_t count) noexcept {
    if (quoteMarkDue_) WriteQuoteMark();
    Write(units, count);
    column_ = 0;
    quoteMarkDue_ = true;
    endsWithLineEnd_ = true;
    breakWithCrLf_ = count == 2;
  }

  // Ends the line here with a line end of its own; the quote mark begins the
  // next.
  void Break() noexcept {
    static constexpr Unit kCrLf[] = {Unit{'\r'}, Unit{'\n'}};
    if (breakWithCrLf_) {
      Write(kCrLf, 2);
    } else {
      Write(kCrLf + 1, 1);
    }
    WriteQuoteMark();
  }

  // Units that stand in front of everything, even the first quote mark.
  void Ahead(const Unit* units, std::size_t count) noexcept { Write(units, count); }

  // The text has ended: its last line gets its quote mark, unless a final
  // line end ended the text, and everything goes to the sink.
  void Finish() noexcept {
    if (quoteMarkDue_ && !(rules_.finalLineEndEndsText && endsWithLineEnd_)) WriteQuoteMark();
    Flush();
  }

 private:
  void WriteQuoteMark() noexcept { Write(quoteMark_.data(), quoteMark_.size()); }

  void Write(const Unit* units, std::size_t count) noexcept {
    if (count > kOutputUnits - outputLength_) {
      Flush();
      if (count > kOutputUnits) {
        sink_.Put(View(units, count));
        return;
      }
    }
    constexpr std::size_t kFew = 8;
    if (count <= kFew) {
      CopyFew(units, count, output_.data() + outputLength_);
    } else {
      std::char_traits<Unit>::copy(output_.data() + outputLength_, units, count);
    }
    outputLength_ += count;
  }

  void Flush() noexcept {
    if (outputLength_ == 0) return;
    sink_.Put(View(output_.data(), outputLength_));
    outputLength_ = 0;
  }

  View quoteMark_;
  LineRules rules_;
  Sink<Unit>& sink_;
  std::int64_t wrapWidth_;

  // The columns on the current line, as Piece counts them.
  std::int64_t column_ = 0;
  // The quote mark is due before whatever comes next: at the start, and
  // after a line end of the text.
  bool quoteMarkDue_ = true;
  bool endsWithLineEnd_ = false;
  // How a break ends a line: as the last line end of the text did.
  bool breakWithCrLf_;

  static constexpr std::size_t kOutputUnits = 16384;
  std::array<Unit, kOutputUnits> output_;
  std::size_t outputLength_ = 0;
};

}  // namespace zanfo
