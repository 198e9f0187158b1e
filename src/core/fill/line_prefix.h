// What repeats down the left side of a paragraph: a line's quote marks, its
// indentation, and a list item's bullet. A line wrapped into several begins
// each of them with the marks and the indentation again, and a list item
// adds blanks as wide as its bullet:
//
//   >   * Wayland is a same-host GUI communication protocol: new, simpler,
//   >     faster, no setuid root binary
//   ^^ marks: blanks, then '>', '＞', '|' or the configured quote mark, each
//      with the blanks between them and one blank after the last
//     ^^ indentation: spaces, tabs or U+3000
//       ^^ bullet and the blanks after it
#pragma once

#include <cstddef>
#include <string_view>

#include "core/fill/held_line.h"

namespace zanfo::fill {

struct LinePrefix {
  // The line begins at cluster `first`; [first, marks) are the marks,
  // [marks, indentation) the indentation, [indentation, bullet) a list
  // item's bullet with the blanks after it; the line's text follows.
  std::size_t first = 0;
  std::size_t marks = 0;
  std::size_t indentation = 0;
  std::size_t bullet = 0;
  // The last mark is '|': with another '|' in the text, a table row.
  bool lastMarkIsBar = false;
  // The clusters held end where the prefix may still go on.
  bool open = false;

  [[nodiscard]] bool empty() const noexcept { return bullet == first; }
  [[nodiscard]] bool listItem() const noexcept { return bullet > indentation; }
};

// Reads the prefix of the line that begins at cluster `first` of `held`;
// `complete` when the line has ended there. List items are told apart only
// when `bullets`.
template <typename Unit>
[[nodiscard]] LinePrefix FindPrefix(const HeldLine<Unit>& held, std::size_t first,
                                    std::basic_string_view<Unit> quoteMark, bool complete, bool bullets) noexcept;

extern template LinePrefix FindPrefix(const HeldLine<char>&, std::size_t, std::string_view, bool, bool) noexcept;
extern template LinePrefix FindPrefix(const HeldLine<char16_t>&, std::size_t, std::u16string_view, bool,
                                      bool) noexcept;

}  // namespace zanfo::fill
