// The Unicode Character Database's files as the tests read them, apart from
// the generator: a second reader, so that the tables are checked against
// the source and not against the generator's own reading of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanfo::test {

// One data line: a range of code points and its first field after them.
struct UcdEntry {
  char32_t first;
  char32_t last;
  std::string value;
};

struct UcdFile {
  std::string path;
  // The comment lines before the first data line.
  std::vector<std::string> header;
  std::vector<UcdEntry> entries;
};

// Where the installed database's file `name` is, such as
// "auxiliary/GraphemeBreakTest.txt".
std::string UcdPath(std::string_view name);

// The file `name` of the installed database; none when it is not there.
std::optional<UcdFile> ReadUcdFile(std::string_view name);

// The version a file's first line names ("# EastAsianWidth-15.0.0.txt"),
// empty when it names none.
std::string VersionOf(const UcdFile& file);

// Why a test that needs the file `name` is skipped.
std::string NoUcdFile(std::string_view name);

// "U+0061 U+0301" for U"a\u0301", as the database writes code points.
std::string CodePoints(std::u32string_view text);

}  // namespace zanfo::test
