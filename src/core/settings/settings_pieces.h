// A settings file as its lines are read: CR, LF and CR LF all end a line and
// read as LF, and a byte 0x1A ends the file. Lines come in pieces of at most
// 511 bytes, the LF included, so a longer line is several pieces. A file
// that begins with UTF-16's byte-order mark gives the UTF-8 text it holds;
// UTF-8's mark is passed over. Reading stops after a limit of the file's
// bytes, which a settings file never comes near.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/settings/quote_settings.h"

namespace zanfo {

inline constexpr std::size_t kMaxPieceLength = 511;

class SettingsPieces {
 public:
  // Reads the byte-order mark at the start of `file`, if there is one.
  SettingsPieces(std::FILE* file, std::size_t limit) noexcept;

  [[nodiscard]] ByteOrderMark byteOrderMark() const noexcept { return byteOrderMark_; }

  // The next piece, or nothing at the end of the file, on a read error, or
  // past the limit.
  [[nodiscard]] std::optional<std::string_view> Next() noexcept;
  // Whether the file holds more bytes than the limit, of which the pieces
  // gave only the first.
  [[nodiscard]] bool overLimit() const noexcept { return overLimit_; }

 private:
  // The next byte of the text with its line ends as LF, or EOF.
  int NextByte() noexcept;
  // The next byte of the text: the file's own, or UTF-8 made of UTF-16.
  int Take() noexcept;
  // Decodes the next character of a UTF-16 file into `utf8_`.
  bool DecodeUtf16() noexcept;
  // The next UTF-16 unit of the file, or nothing at its end.
  std::optional<char16_t> TakeUnit() noexcept;
  // getc, counting the bytes taken from the file.
  int TakeFileByte() noexcept;

  std::FILE* file_;
  std::size_t limit_;
  std::size_t taken_ = 0;
  ByteOrderMark byteOrderMark_ = ByteOrderMark::kNone;
  // A byte read past a CR to see whether it was LF.
  std::optional<int> peeked_;
  // A unit read past a high surrogate to see whether it was a low one.
  std::optional<char16_t> peekedUnit_;
  // The UTF-8 bytes of the UTF-16 character being read.
  std::array<char, 4> utf8_{};
  std::size_t utf8Length_ = 0;
  std::size_t utf8Next_ = 0;
  bool ended_ = false;
  bool overLimit_ = false;
  std::array<char, kMaxPieceLength> piece_{};
};

}  // namespace zanfo
