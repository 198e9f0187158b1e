/*
 * Chooses the settings for a run by trying candidate paths in order until one is read to its end,
 * and collects a line of explanation for whatever is passed over or left out. Each candidate is
 * opened and checked first, then parsed, and its parser notes become user messages only if the
 * reading succeeds. The check of a Shift-JIS quote mark is a separate step after loading, because
 * it needs the code page and the path and line that loading recorded.
 */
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
#include <vector>
#include <utility>

namespace zanfo::posix {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string TooLarge() { return "it is larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB"; }

// Three results: a file; no file and a reason, which becomes a note; or neither, for a path where
// nothing is, which stays silent.
struct Opened {
  File file;
  // Why the file is passed over; empty when it is read, or is not there.
  std::string skipped;
};

// Opens `path` if it is a regular file that is not too large. O_NONBLOCK,
// so that opening a FIFO returns at once instead of waiting for a writer.
Opened OpenSettingsFile(const std::string& path) {
  // O_NOCTTY keeps a terminal device at this path from becoming the controlling terminal. The
  // checks below use the descriptor, not the path, so what is checked is what is read even if the
  // path is replaced meanwhile.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    // ENOTDIR counts as absent too: a parent in the path is a plain file, so nothing can be there.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {nullptr, std::strerror(errno)};
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    // When fstat itself failed, the status is still all zeros, so this is false and the second
    // message is used.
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
    // On failure fdopen leaves the descriptor open and ours to close, and close may overwrite
    // errno, so the reason is kept first. On success the FILE owns it, and FileCloser closes both.
    const int error = errno;
    ::close(descriptor);
    return {nullptr, std::strerror(error)};
  }
  return {std::move(file), {}};
}

std::string Skipped(const std::string& path, const std::string& why) {
  return "settings file " + path + " skipped: " + why;
}

// The notes of a reading, kept until it is known whether the file is read.
class NoteList final : public SettingsNotes {
 public:
  void Note(const SettingsNote& note) noexcept override { notes_.push_back(note); }
  [[nodiscard]] const std::vector<SettingsNote>& notes() const noexcept { return notes_; }

 private:
  std::vector<SettingsNote> notes_;
};

std::string_view EncodingName(SettingsEncoding encoding) {
  return encoding == SettingsEncoding::kUtf8 ? "UTF-8" : "Shift-JIS";
}

// What a note says of its line, after the file's name and the line number.
std::string Describe(const SettingsNote& note, ByteOrderMark byteOrderMark) {
  using Kind = SettingsNote::Kind;
  // A quote mark from a UTF-16 file is invalid as UTF-16, so the message names the encoding that
  // the user sees in the file.
  const bool utf16 = byteOrderMark == ByteOrderMark::kUtf16Le || byteOrderMark == ByteOrderMark::kUtf16Be;
  switch (note.kind) {
    case Kind::kQuoteMarkTooLong:
      return "the quote mark is longer than " + std::to_string(MaxQuoteMarkLength(note.encoding)) +
             " bytes, the most a line holds, and is left out";
    case Kind::kQuoteMarkNotUtf8:
      return std::string("the quote mark is not valid ") + (utf16 ? "UTF-16" : "UTF-8") + ", and is left out";
    case Kind::kNoValue: return "the key has no value in double quotes after \"=\", and the line is left out";
    case Kind::kUnclosedValue: return "the value has no closing double quote, and the line is left out";
    case Kind::kHalfwidthOne:
      return "the key begins with a half-width 1, where １行桁数 begins with a full-width １, and the line is "
             "left out";
    case Kind::kByteOrderMarkBeforeKey:
      return std::string("a byte-order mark (U+FEFF) stands before the ") + std::string(EncodingName(note.encoding)) +
             " key, which hides it, and the line is left out";
  }
  // Reached only by a kind outside the cases above; the switch has no default.
  return {};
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
    // A new list for each candidate, so the notes of a file that fails midway are dropped and only
    // the line about skipping it remains.
    NoteList notes;
    const SettingsFileReading reading = ReadSettingsFile(found.settings, opened.file.get(), &notes);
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
    for (const SettingsNote& note : notes.notes()) {
      found.notes.push_back(candidate + ", line " + std::to_string(note.line) + ": " +
                            Describe(note, reading.byteOrderMark));
    }
    found.path = candidate;
    // The first file read wins outright: later candidates are neither merged in nor listed in
    // lookedAt.
    break;
  }
  return found;
}

void LeaveOutInvalidShiftJisQuoteMark(RunSettings& settings, CodePage& codePage932) {
  // Without a path the quote mark is the default one, with no file or line for a note to name.
  if (settings.quoteMarkEncoding != SettingsEncoding::kShiftJis || !settings.path) return;
  const std::string_view mark(settings.settings.quoteMark.data());
  // Steps by whole characters, so the second byte of a double-byte character is not tested as a
  // character of its own. The view ends at the first NUL, so the unused rest of the array is not
  // looked at.
  for (const char* at = mark.data(); at != mark.data() + mark.size();) {
    const CodePageChar character = CharacterAt(codePage932.leadBytes(), at, mark.data() + mark.size());
    if (!codePage932.ToUnicode(character)) {
      settings.notes.push_back(*settings.path + ", line " + std::to_string(settings.quoteMarkLine) +
                               ": the quote mark is not valid Shift-JIS, and is left out");
      // Clearing the whole array leaves an empty quote mark; the other settings from the file stay
      // in force.
      settings.settings.quoteMark.fill('\0');
      return;
    }
    at += character.length;
  }
}

// For absent files a and b this gives "none at a or b, so the defaults apply"; if either was there
// but passed over, it begins "none readable at".
std::string DescribeSource(const RunSettings& settings) {
  if (settings.path) return *settings.path;
  std::string looked;
  for (const std::string& path : settings.lookedAt) looked += (looked.empty() ? "" : " or ") + path;
  return (settings.skippedOne ? "none readable at " : "none at ") + (looked.empty() ? std::string("any place") : looked) + ", so the defaults apply";
}

}  // namespace zanfo::posix
