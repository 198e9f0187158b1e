// What xsel tells on its standard error when it is asked to trace its work
// (--verbose four times over): the type of the text the clipboard's owner
// gave it, and the text's length in bytes. xsel prints the text only up to
// its first NUL, and a STRING as its Latin-1 bytes; the trace tells when.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zanfo::posix {

class XselTrace {
 public:
  // Reads the next line of the trace; a line of another kind changes only
  // the last line.
  void Read(std::string_view line);

  // Whether the trace told of a text: a reply of a text type.
  [[nodiscard]] bool toldText() const noexcept { return toldText_; }
  // UTF8_STRING, STRING or COMPOUND_TEXT, the types xsel takes.
  [[nodiscard]] const std::string& type() const noexcept { return type_; }
  // The bytes of all the replies, however many the owner sent it in.
  [[nodiscard]] std::size_t length() const noexcept { return length_; }
  // The line read last: where xsel says why it failed, after its trace.
  [[nodiscard]] const std::string& lastLine() const noexcept { return lastLine_; }

 private:
  bool toldText_ = false;
  std::string type_;
  std::size_t length_ = 0;
  std::string lastLine_;
};

}  // namespace zanfo::posix
