// Between the text as the outside holds it and the run's text: code page 932
// bytes with CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zanfo::linux_edge {

struct Converted {
  // The text given, when it needed no conversion, or the converted text.
  std::variant<std::string_view, std::string> text;
  // Why the text cannot be converted without loss, as the end of a sentence
  // about it ("holds U+1F600, which ..."); empty when it was converted.
  std::string problem;

  // The text, whichever it is.
  [[nodiscard]] std::string_view view() const noexcept;
  // Whether the text is the one given, and lives as long as that.
  [[nodiscard]] bool given() const noexcept { return text.index() == 0; }
};

class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Into the run's form, or a problem when any character would be lost.
  [[nodiscard]] virtual Converted ToRun(std::string_view outside) = 0;
  // The quoted text back into the outside's form.
  [[nodiscard]] virtual Converted FromRun(std::string_view quoted) = 0;

 protected:
  TextCodec() = default;
  TextCodec(const TextCodec&) = default;
  TextCodec& operator=(const TextCodec&) = default;
};

// The outside already holds the run's form: bytes pass untouched, uncopied.
class RawCodec final : public TextCodec {
 public:
  [[nodiscard]] Converted ToRun(std::string_view outside) override;
  [[nodiscard]] Converted FromRun(std::string_view quoted) override;
};

// Text in an encoding that iconv knows, with LF or CR LF line ends. A text is
// taken only when every character of it comes back unchanged from code page
// 932, and only when it holds no NUL, which would end the run's text early.
// Text without any CR has its LF line ends read as CR LF and written back as
// LF; the text last read decides that for the text written.
class Cp932Codec final : public TextCodec {
 public:
  explicit Cp932Codec(std::string encoding);
  [[nodiscard]] Converted ToRun(std::string_view outside) override;
  [[nodiscard]] Converted FromRun(std::string_view quoted) override;

 private:
  std::string encoding_;
  bool lfLineEnds_ = false;
};

// The name by which iconv knows code page 932.
inline constexpr std::string_view kCodePage932 = "CP932";

}  // namespace zanfo::linux_edge
