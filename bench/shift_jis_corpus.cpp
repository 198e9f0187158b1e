#include "shift_jis_corpus.h"

#include <random>
#include <string_view>

namespace zanfo::corpus {

namespace {

constexpr std::size_t kMaxLineLength = 200;
constexpr char kVoicedMark = '\xDE';
constexpr char kSemivoicedMark = '\xDF';

// Fills a text of a fixed size piece by piece. A piece that no longer fits
// is replaced by blanks up to the size, so no double-byte character is cut.
class Writer {
 public:
  Writer(std::size_t size, std::uint64_t seed) : size_(size), random_(seed) { text_.reserve(size); }

  [[nodiscard]] bool Full() const { return text_.size() == size_; }
  [[nodiscard]] std::string Take() { return std::move(text_); }

  void Line() {
    const std::size_t length = Pick(0, kMaxLineLength);
    const std::size_t end = text_.size() + length;
    if (Chance(40)) {
      while (text_.size() < end && !Full()) AsciiWord(end);
    } else {
      while (text_.size() < end && !Full()) JapanesePiece(end);
    }
    Put("\r\n");
  }

 private:
  // A number from `low` to `high`, both included.
  std::size_t Pick(std::size_t low, std::size_t high) { return low + random_() % (high - low + 1); }
  bool Chance(unsigned percent) { return random_() % 100 < percent; }
  char Byte(unsigned low, unsigned high) { return static_cast<char>(Pick(low, high)); }

  void Put(std::string_view piece) {
    if (piece.size() <= size_ - text_.size()) {
      text_ += piece;
    } else {
      text_.resize(size_, ' ');
    }
  }
  void Put(char byte) { Put(std::string_view(&byte, 1)); }

  // A lowercase word, sometimes with a comma, and a blank; cut short at `end`.
  void AsciiWord(std::size_t end) {
    const std::size_t length = Pick(1, 10);
    for (std::size_t i = 0; i < length && text_.size() + 1 < end; ++i) Put(Byte('a', 'z'));
    if (Chance(10) && text_.size() + 1 < end) Put(',');
    Put(' ');
  }

  void DoubleByte(char lead, char trail) {
    const char character[] = {lead, trail};
    Put(std::string_view(character, 2));
  }

  // A kanji of JIS X 0208, which leaves the codes between its two levels
  // unassigned (0x9873 to 0x989E).
  void Kanji() {
    const char lead = Chance(80) ? Byte(0x89, 0x9F) : Byte(0xE0, 0xE9);
    unsigned trail = static_cast<unsigned>(Pick(0x40, 0xFC));
    if (trail == 0x7F) trail = 0x80;
    if (lead == '\x98' && trail > 0x72 && trail < 0x9F) trail = 0x9F;
    DoubleByte(lead, static_cast<char>(trail));
  }

  void Hiragana() { DoubleByte('\x82', Byte(0x9F, 0xF1)); }

  void FullwidthKatakana() {
    char trail = Byte(0x40, 0x96);
    if (trail == '\x7F') trail = '\x80';
    DoubleByte('\x83', trail);
  }

  // A half-width katakana letter; those that have voiced or semi-voiced forms
  // sometimes carry the mark.
  void HalfwidthKana() {
    const char kana = Byte(0xA6, 0xDD);
    Put(kana);
    const auto byte = static_cast<unsigned char>(kana);
    if (byte >= 0xCA && byte <= 0xCE && Chance(15)) {
      Put(kSemivoicedMark);
    } else if (byte >= 0xB6 && byte <= 0xCE && Chance(30)) {
      Put(kVoicedMark);
    }
  }

  // A run of one kind of character, stopping a character short of `end`.
  void JapanesePiece(std::size_t end) {
    const unsigned kind = static_cast<unsigned>(Pick(0, 99));
    const std::size_t count = Pick(1, 6);
    for (std::size_t i = 0; i < count && text_.size() + 2 <= end; ++i) {
      if (kind < 40) {
        Kanji();
      } else if (kind < 75) {
        Hiragana();
      } else if (kind < 83) {
        FullwidthKatakana();
      } else if (kind < 91) {
        HalfwidthKana();
      } else if (kind < 95) {
        DoubleByte('\x81', Chance(50) ? '\x41' : '\x42');  // 、 。
      } else {
        AsciiWord(end);
      }
    }
    if (text_.size() + 1 == end) Put(Byte('a', 'z'));
  }

  std::size_t size_;
  std::mt19937_64 random_;
  std::string text_;
};

}  // namespace

std::string ShiftJisText(std::size_t size, std::uint64_t seed) {
  Writer writer(size, seed);
  while (!writer.Full()) writer.Line();
  return writer.Take();
}

}  // namespace zanfo::corpus
