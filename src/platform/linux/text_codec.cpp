#include "platform/linux/text_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/linux/line_ends.h"
#include "platform/linux/recode.h"

namespace zanfo::linux_edge {

namespace {

// The pivot between the outside's encoding and code page 932: one code point
// in every four bytes, so that a failure can name its character, and strict
// about what is a character at all.
const std::string kCodePoints =
    std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
constexpr std::size_t kCodePointSize = sizeof(char32_t);
const std::string kCp932{kCodePage932};

Converted Problem(std::string problem) { return {{}, std::move(problem)}; }

Converted Invalid(std::string_view encoding, std::size_t offset) {
  return Problem("is not valid " + std::string(encoding) + " (byte " + std::to_string(offset) + ")");
}

// "U+1F600" for the code point at byte `offset` of a pivot text.
std::string CodePointName(std::string_view codePoints, std::size_t offset) {
  char32_t codePoint = 0;
  std::memcpy(&codePoint, codePoints.data() + offset, kCodePointSize);
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(codePoint));
  return name.data();
}

// The byte offset of the first code point in which two pivot texts differ.
std::size_t FirstDifference(std::string_view left, std::string_view right) {
  const auto [l, r] = std::ranges::mismatch(left, right);
  const auto at = static_cast<std::size_t>(l - left.begin());
  return at - at % kCodePointSize;
}

// Code page 932 maps a few characters onto the code of a look-alike, so the
// conversion succeeds but the way back gives another character: U+00A5 YEN
// SIGN becomes the backslash. Only an exact round trip keeps the text.
std::string RoundTripProblem(std::string_view codePoints, std::string_view cp932) {
  const Recoded back = Recode(cp932, kCp932, kCodePoints);
  if (back.complete() && back.text == codePoints) return {};
  const std::size_t at = FirstDifference(codePoints, back.text);
  const std::string lost = CodePointName(codePoints, at);
  if (at + kCodePointSize > back.text.size()) {
    return "holds " + lost + ", which code page 932 cannot represent";
  }
  return "holds " + lost + ", which code page 932 would give back as " +
         CodePointName(back.text, at);
}

}  // namespace

std::string_view Converted::view() const noexcept {
  return std::visit([](const auto& held) { return std::string_view(held); }, text);
}

Converted RawCodec::ToRun(std::string_view outside) { return {outside, {}}; }
Converted RawCodec::FromRun(std::string_view quoted) { return {quoted, {}}; }

Cp932Codec::Cp932Codec(std::string encoding) : encoding_(std::move(encoding)) {}

Converted Cp932Codec::ToRun(std::string_view outside) {
  const Recoded codePoints = Recode(outside, encoding_, kCodePoints);
  if (!codePoints.complete()) {
    return Invalid(encoding_, codePoints.stoppedAt);
  }
  Recoded cp932 = Recode(codePoints.text, kCodePoints, kCp932);
  if (!cp932.complete()) {
    return Problem("holds " + CodePointName(codePoints.text, cp932.stoppedAt) +
                   ", which code page 932 cannot represent");
  }
  if (std::string problem = RoundTripProblem(codePoints.text, cp932.text); !problem.empty()) {
    return Problem(std::move(problem));
  }
  // In code page 932 a NUL byte is always the NUL character: no trail byte is 0.
  if (cp932.text.find('\0') != std::string::npos) {
    return Problem("holds a NUL character, which would end the text there");
  }
  lfLineEnds_ = HasOnlyLfLineEnds(cp932.text);
  return {lfLineEnds_ ? LfToCrLf(cp932.text) : std::move(cp932.text), {}};
}

Converted Cp932Codec::FromRun(std::string_view quoted) {
  std::string lfLines;
  if (lfLineEnds_) lfLines = CrLfToLf(quoted);
  const Recoded codePoints = Recode(lfLineEnds_ ? lfLines : quoted, kCp932, kCodePoints);
  if (!codePoints.complete()) {
    return Invalid("code page 932", codePoints.stoppedAt);
  }
  Recoded outside = Recode(codePoints.text, kCodePoints, encoding_);
  if (!outside.complete()) {
    return Problem("holds " + CodePointName(codePoints.text, outside.stoppedAt) + ", which " +
                   encoding_ + " cannot represent");
  }
  return {std::move(outside.text), {}};
}

}  // namespace zanfo::linux_edge
