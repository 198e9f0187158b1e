#include "core/settings/settings_pieces.h"

namespace zanfo {

namespace {

constexpr int kCr = '\r';
constexpr int kLf = '\n';
constexpr int kEndOfFileMark = 0x1A;

}  // namespace

int SettingsPieces::Take() noexcept {
  const int byte = std::getc(file_);
  if (byte == EOF) return EOF;
  if (++taken_ > limit_) {
    overLimit_ = true;
    return EOF;
  }
  return byte;
}

void SettingsPieces::PutBack(int byte) noexcept {
  std::ungetc(byte, file_);
  --taken_;
}

int SettingsPieces::NextByte() noexcept {
  if (ended_) return EOF;
  int byte = Take();
  if (byte == kCr) {
    const int next = Take();
    if (next == kLf) return kLf;
    if (next != EOF) PutBack(next);
  }
  if (byte == kEndOfFileMark || byte == EOF || overLimit_) {
    ended_ = true;
    return EOF;
  }
  return byte;
}

std::optional<std::string_view> SettingsPieces::Next() noexcept {
  std::size_t length = 0;
  while (length < piece_.size()) {
    const int byte = NextByte();
    if (byte == EOF) break;
    piece_[length++] = static_cast<char>(byte);
    if (byte == kLf) break;
  }
  if (length == 0) return std::nullopt;
  return std::string_view(piece_.data(), length);
}

}  // namespace zanfo
