#include "platform/posix/run_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace zanfo::posix {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string TooLarge() { return "it is larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB"; }

struct Opened {
  File file;
  // Why the file is passed over; empty when it is read, or is not there.
  std::string skipped;
};

// Opens `path` if it is a regular file that is not too large. O_NONBLOCK,
// so that opening a FIFO returns at once instead of waiting for a writer.
Opened OpenSettingsFile(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {nullptr, std::strerror(errno)};
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const bool directory = S_ISDIR(status.st_mode);
    ::close(descriptor);
    return {nullptr, directory ? "it is a directory" : "it is not a regular file"};
  }
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxSettingsFileSize) {
    ::close(descriptor);
    return {nullptr, TooLarge()};
  }
  File file(::fdopen(descriptor, "rb"));
  if (!file) {
    const int error = errno;
    ::close(descriptor);
    return {nullptr, std::strerror(error)};
  }
  return {std::move(file), {}};
}

std::string Skipped(const std::string& path, const std::string& why) {
  return "settings file " + path + " skipped: " + why;
}

// The note on a quote mark line that is left out; empty when none is.
std::string LeftOutNote(const std::string& path, const SettingsFileReading& reading) {
  using LeftOut = SettingsFileReading::LeftOut;
  if (reading.leftOut == LeftOut::kNone) return {};
  const std::string where = path + ", line " + std::to_string(reading.leftOutLine) + ": the quote mark ";
  if (reading.leftOut == LeftOut::kNotUtf8) return where + "is not valid UTF-8, and is left out";
  return where + "is longer than " + std::to_string(MaxQuoteMarkLength(reading.leftOutEncoding)) +
         " bytes, the most a line holds, and is left out";
}

}  // namespace

RunSettings LoadRunSettings(const std::vector<std::string>& candidates) {
  RunSettings found;
  for (const std::string& candidate : candidates) {
    found.lookedAt.push_back(candidate);
    Opened opened = OpenSettingsFile(candidate);
    if (!opened.file) {
      if (!opened.skipped.empty()) found.notes.push_back(Skipped(candidate, opened.skipped));
      found.skippedOne = found.skippedOne || !opened.skipped.empty();
      continue;
    }
    const SettingsFileReading reading = ReadSettingsFile(found.settings, opened.file.get(), KeyEncodings::kShiftJisOrUtf8);
    if (reading.result != SettingsFileReading::Result::kRead) {
      // A file may grow between the look at its size and its end.
      found.notes.push_back(Skipped(candidate, reading.result == SettingsFileReading::Result::kTooLarge
                                                   ? TooLarge()
                                                   : "it could not be read to its end"));
      found.skippedOne = true;
      continue;
    }
    found.quoteMarkEncoding = reading.quoteMarkEncoding;
    found.quoteMarkLine = reading.quoteMarkLine;
    if (std::string note = LeftOutNote(candidate, reading); !note.empty()) found.notes.push_back(std::move(note));
    found.path = candidate;
    break;
  }
  return found;
}

void LeaveOutInvalidShiftJisQuoteMark(RunSettings& settings, CodePage& codePage932) {
  if (settings.quoteMarkEncoding != SettingsEncoding::kShiftJis || !settings.path) return;
  const std::string_view mark(settings.settings.quoteMark.data());
  for (const char* at = mark.data(); at != mark.data() + mark.size();) {
    const CodePageChar character = CharacterAt(codePage932.leadBytes(), at, mark.data() + mark.size());
    if (!codePage932.ToUnicode(character)) {
      settings.notes.push_back(*settings.path + ", line " + std::to_string(settings.quoteMarkLine) +
                               ": the quote mark is not valid Shift-JIS, and is left out");
      settings.settings.quoteMark.fill('\0');
      return;
    }
    at += character.length;
  }
}

std::string DescribeSource(const RunSettings& settings) {
  if (settings.path) return *settings.path;
  std::string looked;
  for (const std::string& path : settings.lookedAt) looked += (looked.empty() ? "" : " or ") + path;
  return (settings.skippedOne ? "none readable at " : "none at ") + (looked.empty() ? std::string("any place") : looked) + ", so the defaults apply";
}

}  // namespace zanfo::posix
