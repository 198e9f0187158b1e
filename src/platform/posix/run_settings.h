// The settings a run uses: the first settings file that can be read, and
// what the user is told about the ones that could not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/codepage/code_page.h"
#include "core/settings/quote_settings.h"

namespace zanfo::posix {

struct RunSettings {
  QuoteSettings settings;
  SettingsEncoding quoteMarkEncoding = SettingsEncoding::kShiftJis;
  // The line of the file that set the quote mark; 0 when none did.
  std::size_t quoteMarkLine = 0;
  // The file read; none when the defaults apply.
  std::optional<std::string> path;
  // Every place looked at, in order, for a user told that the defaults apply.
  std::vector<std::string> lookedAt;
  // Whether a file that is there was passed over.
  bool skippedOne = false;
  // One line each for a file passed over and for a key line left out.
  std::vector<std::string> notes;
};

// Reads the first of `candidates` that is there and can be read: a regular
// file of at most kMaxSettingsFileSize bytes, so that a FIFO, a device or a
// huge file never holds the run up. A candidate that is not there is passed
// over in silence, any other with a note, and the next one is tried.
[[nodiscard]] RunSettings LoadRunSettings(const std::vector<std::string>& candidates);

// Leaves out a Shift-JIS quote mark with bytes that are no character of
// `codePage932`, which would read as U+FFFD, with a note that names its line.
void LeaveOutInvalidShiftJisQuoteMark(RunSettings& settings, CodePage& codePage932);

// Where the settings come from, in a line: the file, or the defaults.
[[nodiscard]] std::string DescribeSource(const RunSettings& settings);

}  // namespace zanfo::posix
