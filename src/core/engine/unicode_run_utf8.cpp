// The run over Unicode text in UTF-8.
#include <cstring>

#include "core/engine/unicode_run_definitions.h"
#include "core/unicode/utf.h"

namespace zanfo {

namespace {

// A text of UTF-8 that grows as it is written, doubling its room whenever it
// runs out; where memory runs out, the rest is counted but not written.
class GrowingOutput {
 public:
  explicit GrowingOutput(std::size_t room) noexcept : text_(AllocateText(room + 1)), room_(text_ ? room : 0) {}

  void Append(const char* units, std::size_t count) noexcept {
    if (MakeRoom(count)) std::memcpy(text_.get() + length_, units, count);
    length_ += count;
  }
  void AppendAscii(const char* bytes, std::size_t count) noexcept { Append(bytes, count); }
  void AppendCharacter(char32_t c) noexcept {
    if (MakeRoom(unicode::Utf8::kMaxUnits)) {
      length_ += static_cast<std::size_t>(unicode::Utf8::Encode(c, text_.get() + length_) - (text_.get() + length_));
    } else {
      length_ += unicode::Utf8::kMaxUnits;
    }
  }

  // The text, empty when memory ran out on the way.
  [[nodiscard]] Text Take(std::size_t& length) noexcept {
    length = length_;
    return std::move(text_);
  }

 private:
  bool MakeRoom(std::size_t count) noexcept {
    if (!text_) return false;
    if (length_ + count <= room_) return true;
    std::size_t room = room_ * 2;
    while (room < length_ + count) room *= 2;
    // The terminator's byte stays beyond the room.
    if (!ResizeText(text_, length_, room + 1)) {
      text_.reset();
      return false;
    }
    room_ = room;
    return true;
  }

  Text text_;
  std::size_t room_;
  std::size_t length_ = 0;
};

}  // namespace

Text WriteQuotedText(UnicodeRun<unicode::Utf8>& run, std::size_t& length) noexcept {
  // Room for about what the text takes in UTF-8, where code page 932
  // characters take 2 bytes and their UTF-8 forms 3.
  GrowingOutput writer(run.text_.size() + run.text_.size() / 2 + 64);
  run.ReadBack(writer);
  return writer.Take(length);
}

template class UnicodeRun<unicode::Utf8>;
template char* DecodeCodePageText<unicode::Utf8>(CodePageMap&, const char*, char*) noexcept;

}  // namespace zanfo
