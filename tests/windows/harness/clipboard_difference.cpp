/*
 * Turns a mismatch between the expected and the actual clipboard into text for a failing case.
 * Block lists are compared by their sequence of formats first, and only when those agree block by
 * block, so the hex rows always set two blocks of the same format against each other. The block
 * overload gives an empty string for equal contents; the Unicode one does not test for equality
 * and reports a difference regardless, so callers compare first.
 */
#include "clipboard_difference.h"

#include <algorithm>
#include <cstdio>

namespace zanfo::wine {

namespace {

constexpr std::size_t kBytesPerRow = 16;
constexpr std::size_t kRowsShown = 4;

// Predefined formats have no registered name for the system to give, so the two expected here are
// spelled out; another predefined one ends as its number, such as "format 13" for CF_UNICODETEXT.
std::string FormatName(UINT format) {
  if (format == CF_TEXT) return "CF_TEXT";
  if (format == CF_DIB) return "CF_DIB";
  char name[256] = "";
  if (::GetClipboardFormatNameA(format, name, sizeof name) > 0) return '"' + std::string(name) + '"';
  return "format " + std::to_string(format);
}

std::string Formats(const ClipboardContents& contents) {
  if (contents.empty()) return "nothing";
  std::string names;
  for (const ClipboardBlock& block : contents) {
    if (!names.empty()) names += ", ";
    names += FormatName(block.format);
  }
  return names;
}

// One row of hex bytes from `offset`, blank where the block has ended.
std::string HexRow(const std::string& bytes, std::size_t offset) {
  std::string row;
  for (std::size_t at = offset; at < offset + kBytesPerRow; ++at) {
    // As wide as one printed byte, so a row past the block's end keeps its width.
    char hex[4] = "   ";
    if (at < bytes.size()) std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(bytes[at]));
    row += hex;
  }
  return row;
}

std::string DescribeBytes(const std::string& expected, const std::string& actual) {
  // Stops at the end of the shorter block: if one is the start of the other, the difference is at
  // the shorter one's size.
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto differsAt = static_cast<std::size_t>(mismatch.first - expected.begin());
  std::string report = "block of " + std::to_string(actual.size()) + " bytes, expected " +
                       std::to_string(expected.size()) + "; first difference at byte " +
                       std::to_string(differsAt) + "\n";
  const std::size_t firstRow = differsAt / kBytesPerRow * kBytesPerRow;
  // Begins one row before the difference where there is one: byte 37 lies in row 32, so the rows
  // are 16, 32, 48 and 64; byte 5 starts at 0.
  const std::size_t start = firstRow >= kBytesPerRow ? firstRow - kBytesPerRow : 0;
  for (std::size_t offset = start; offset < start + kRowsShown * kBytesPerRow; offset += kBytesPerRow) {
    if (offset >= std::max(expected.size(), actual.size())) break;
    char label[16];
    std::snprintf(label, sizeof label, "%8zu", offset);
    report += std::string("  expected ") + label + HexRow(expected, offset) + "\n";
    report += std::string("  actual   ") + label + HexRow(actual, offset) + "\n";
  }
  return report;
}

std::string Utf8(const std::u16string& text) {
  const auto* units = reinterpret_cast<const wchar_t*>(text.c_str());
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

std::string DescribeDifference(const std::u16string& expected, const std::u16string& actual) {
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  return "Unicode text differs at unit " + std::to_string(mismatch.first - expected.begin()) + "\n  expected: " +
         Utf8(expected) + "\n  actual:   " + Utf8(actual) + "\n";
}

std::string DescribeDifference(const ClipboardContents& expected, const ClipboardContents& actual) {
  // Also false when the counts differ, so the loop below can index both lists.
  const bool sameFormats = std::equal(expected.begin(), expected.end(), actual.begin(), actual.end(),
                                      [](const auto& left, const auto& right) { return left.format == right.format; });
  if (!sameFormats) return "the clipboard holds " + Formats(actual) + ", expected " + Formats(expected) + "\n";
  for (std::size_t block = 0; block < expected.size(); ++block) {
    if (expected[block] != actual[block]) {
      return FormatName(expected[block].format) + ": " + DescribeBytes(expected[block].bytes, actual[block].bytes);
    }
  }
  return {};
}

}  // namespace zanfo::wine
