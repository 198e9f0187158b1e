#include "platform/posix/xsel_trace.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zanfo::posix {

namespace {

// "xsel: Got window property: requestor 0x400001, property 0xf7, target 0xee
// UTF8_STRING, length 5 bytes": one line for each reply, and an INCR reply
// first when the text comes in parts.
constexpr std::string_view kReply = "Got window property: ";
constexpr std::string_view kTarget = ", target 0x";
constexpr std::string_view kLength = ", length ";

constexpr std::array<std::string_view, 3> kTextTypes = {"UTF8_STRING", "STRING", "COMPOUND_TEXT"};

}  // namespace

void XselTrace::Read(std::string_view line) {
  lastLine_ = line;
  const std::size_t reply = line.find(kReply);
  if (reply == std::string_view::npos) return;
  line.remove_prefix(reply);
  const std::size_t target = line.find(kTarget);
  const std::size_t length = line.find(kLength, target);
  if (target == std::string_view::npos || length == std::string_view::npos) return;
  // The target's atom in hex, then its name.
  const std::string_view atom = line.substr(target + kTarget.size(), length - target - kTarget.size());
  const std::size_t name = atom.find(' ');
  if (name == std::string_view::npos) return;
  const std::string_view type = atom.substr(name + 1);
  if (std::ranges::find(kTextTypes, type) == kTextTypes.end()) return;
  const std::string_view digits = line.substr(length + kLength.size());
  std::size_t bytes = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), bytes).ec != std::errc{}) return;
  toldText_ = true;
  type_ = type;
  length_ += bytes;
}

}  // namespace zanfo::posix
