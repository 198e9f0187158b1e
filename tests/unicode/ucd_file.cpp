/*
 * Reads files of the Unicode Character Database from the directory in ZANFO_UNICODE_DATA into
 * comment lines and ranges with a value. ReadUcdFile opens what UcdPath names and passes each data
 * line to ParseEntry; VersionOf then needs nothing but the first header line that it kept.
 */
#include "unicode/ucd_file.h"

#include <cstdio>
#include <fstream>

namespace zanfo::test {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

char32_t CodePoint(std::string_view hex) { return static_cast<char32_t>(std::stoul(std::string(hex), nullptr, 16)); }

// "0600..0605    ; Prepend # Cf ..." or "00A1;A     # Po ...".
UcdEntry ParseEntry(std::string_view line) {
  const std::string_view fields = line.substr(0, line.find('#'));
  const auto semicolon = fields.find(';');
  const std::string_view range = Trim(fields.substr(0, semicolon));
  const auto dots = range.find("..");
  const char32_t first = CodePoint(range.substr(0, dots));
  // A single code point is a range of one: "00A1" gives 0xA1 as first and last, "0600..0605" gives
  // 0x600 and 0x605.
  const char32_t last = dots == std::string_view::npos ? first : CodePoint(range.substr(dots + 2));
  return {first, last, std::string(Trim(fields.substr(semicolon + 1)))};
}

}  // namespace

std::string UcdPath(std::string_view name) { return std::string(ZANFO_UNICODE_DATA) + "/" + std::string(name); }

std::optional<UcdFile> ReadUcdFile(std::string_view name) {
  std::ifstream in(UcdPath(name));
  if (!in) return std::nullopt;
  UcdFile file{UcdPath(name), {}, {}};
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      // Comments and blank lines after the first data line are dropped.
      if (file.entries.empty()) file.header.push_back(line);
    } else {
      file.entries.push_back(ParseEntry(line));
    }
  }
  return file;
}

std::string VersionOf(const UcdFile& file) {
  if (file.header.empty()) return {};
  const std::string& first = file.header.front();
  const auto dash = first.rfind('-');
  const auto suffix = first.rfind(".txt");
  // A suffix before the dash would make the length below wrap around. In "#
  // EastAsianWidth-15.0.0.txt" the dash is at 16 and the suffix at 23, which leaves the six
  // characters "15.0.0".
  if (dash == std::string::npos || suffix == std::string::npos || suffix < dash) return {};
  return first.substr(dash + 1, suffix - dash - 1);
}

std::string NoUcdFile(std::string_view name) {
  return UcdPath(name) + " is not there (Debian: apt-get install unicode-data)";
}

std::string CodePoints(std::u32string_view text) {
  std::string shown;
  for (const char32_t c : text) {
    char one[16];
    std::snprintf(one, sizeof one, "U+%04X", static_cast<unsigned>(c));
    shown.append(shown.empty() ? "" : " ").append(one);
  }
  return shown;
}

}  // namespace zanfo::test
