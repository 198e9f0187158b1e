/*
 * Converts line ends between LF and CR LF, building each result in a new string and leaving the
 * input alone.
 */
#include "platform/linux/line_ends.h"

#include <algorithm>

namespace zanfo::linux_edge {

namespace {
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr std::string_view kCrLf = "\r\n";
}  // namespace

bool HasOnlyLfLineEnds(std::string_view text) noexcept {
  return text.find(kCr) == std::string_view::npos;
}

std::string LfToCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + static_cast<std::size_t>(std::ranges::count(text, kLf)));
  for (const char byte : text) {
    if (byte == kLf) result += kCr;
    result += byte;
  }
  return result;
}

// Only a CR directly before an LF is dropped, so a lone CR or LF passes unchanged: "a\r\n\nb\r"
// becomes "a\n\nb\r". The result never outgrows the input, so one reservation is enough.
std::string CrLfToLf(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find(kCrLf, at);
    if (end == std::string_view::npos) {
      result.append(text.substr(at));
      break;
    }
    result.append(text.substr(at, end - at));
    result += kLf;
    at = end + kCrLf.size();
  }
  return result;
}

}  // namespace zanfo::linux_edge
