// Reading a settings file as text-mode input presents it: a CR LF pair reads
// as LF alone, and a byte 0x1A ends the file. Lines come in pieces of at most
// 511 bytes, the LF included, so a longer line is several pieces. Reading
// stops after a limit of bytes, which a settings file never comes near.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace zanfo {

inline constexpr std::size_t kMaxPieceLength = 511;

class SettingsPieces {
 public:
  SettingsPieces(std::FILE* file, std::size_t limit) noexcept : file_(file), limit_(limit) {}

  // The next piece, or nothing at the end of the file, on a read error, or
  // past the limit.
  [[nodiscard]] std::optional<std::string_view> Next() noexcept;
  // Whether the file holds more bytes than the limit, of which the pieces
  // gave only the first.
  [[nodiscard]] bool overLimit() const noexcept { return overLimit_; }

 private:
  // The next byte as text mode delivers it, or EOF.
  int NextByte() noexcept;

  // getc, counting the bytes taken from the file.
  int Take() noexcept;
  void PutBack(int byte) noexcept;

  std::FILE* file_;
  std::size_t limit_;
  std::size_t taken_ = 0;
  bool ended_ = false;
  bool overLimit_ = false;
  std::array<char, kMaxPieceLength> piece_{};
};

}  // namespace zanfo
