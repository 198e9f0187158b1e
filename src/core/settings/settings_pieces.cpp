#include "core/settings/settings_pieces.h"

namespace zanfo {

namespace {

constexpr int kCr = '\r';
constexpr int kLf = '\n';
constexpr int kEndOfFileMark = 0x1A;

}  // namespace

int SettingsPieces::NextByte() noexcept {
  if (ended_) return EOF;
  int byte = std::getc(file_);
  if (byte == kCr) {
    const int next = std::getc(file_);
    if (next == kLf) return kLf;
    if (next != EOF) std::ungetc(next, file_);
  }
  if (byte == kEndOfFileMark || byte == EOF) {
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
