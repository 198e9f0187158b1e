// Reading a settings file as text-mode input presents it: a CR LF pair reads
// as LF alone, and a byte 0x1A ends the file. Lines come in pieces of at most
// 511 bytes, the LF included, so a longer line is several pieces.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace zanfo {

inline constexpr std::size_t kMaxPieceLength = 511;

class SettingsPieces {
 public:
  explicit SettingsPieces(std::FILE* file) noexcept : file_(file) {}

  // The next piece, or nothing at the end of the file or on a read error.
  [[nodiscard]] std::optional<std::string_view> Next() noexcept;

 private:
  // The next byte as text mode delivers it, or EOF.
  int NextByte() noexcept;

  std::FILE* file_;
  bool ended_ = false;
  std::array<char, kMaxPieceLength> piece_{};
};

}  // namespace zanfo
