// Zanfo.exe as a user runs it: copied into a directory of its own, with or
// without a settings file, and started from another current directory.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zanfo::wine {

// `text` in UTF-8, for reports.
std::string Utf8(const std::wstring& text);

// The directory that holds the running harness, with its final backslash.
std::string HarnessDirectory();

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Where a case puts the program: into a folder of the case's directory, by
// names that need not fit the ANSI code page. Beside the program and in the
// current directory of its run, a "Zanfo.ini" holds the given bytes, or is
// absent.
struct Placement {
  std::wstring folderName = L"program";
  std::wstring programName = L"Zanfo.exe";
  std::optional<std::string> settings;
  std::optional<std::string> currentDirectorySettings;
};

// The program copied into `directory`\<folder> and the directory
// `directory`\elsewhere to run it from.
struct PlacedProgram {
  std::wstring path;
  std::wstring currentDirectory;
};

// Copies `program` and writes the settings files as `placement` says. The
// directories are made when missing and files the placement does not ask for
// are removed. Gives an error text when something could not be made.
std::string Place(const std::string& program, const std::string& directory, const Placement& placement,
                  PlacedProgram& placed);

// A program started without arguments. A program that has not ended when the
// object goes is terminated.
class StartedProgram {
 public:
  explicit StartedProgram(const PlacedProgram& program);
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  ~StartedProgram();

  // Waits a few seconds for the program to make the message-only window
  // that it opens the clipboard for. Gives an error text unless it did.
  std::string WaitForClipboardWindow() const;

  // Waits a few seconds for the program to end. Gives an error text unless it
  // ended in time with exit code 0.
  std::string Finish();

  [[nodiscard]] DWORD processId() const { return process_.dwProcessId; }

 private:
  PROCESS_INFORMATION process_{};
  std::string error_;
};

}  // namespace zanfo::wine
