/*
 * Lays out the directories and files for one run of the program, starts the copy and watches its
 * process until it ends. Place fills a PlacedProgram, from which StartedProgram launches; a failed
 * launch is kept in error_ and handed out by both waiting methods, so a caller need not check the
 * constructor. Error texts are plain strings, and an empty one means success.
 */
#include "program_run.h"

#include <array>

namespace zanfo::wine {

namespace {

// Longer than any run of the program takes, even on a loaded machine.
constexpr DWORD kRunTimeoutMilliseconds = 10'000;
// Both the pause between two searches for the window and the step by which the waited time is
// counted.
constexpr DWORD kPollMilliseconds = 1;

// The window the program opens the clipboard for: a static control named so.
constexpr const wchar_t* kClipboardWindowClass = L"STATIC";
constexpr const wchar_t* kClipboardWindowName = L"Zanfo";

// The harness's own paths are in the ANSI code page.
std::wstring Widen(const std::string& ansi) {
  // A length of -1 makes the system count and write the final NUL too, which pop_back then takes
  // off.
  const int size = ::MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), size);
  wide.pop_back();
  return wide;
}

std::string LastError(const std::wstring& what) {
  return Utf8(what) + " failed with error " + std::to_string(::GetLastError());
}

// A directory left by an earlier run counts as made. Only the last part of the path is created, so
// its parent must exist.
bool MakeDirectory(const std::wstring& path) {
  return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Gives an error text when the file cannot be written or removed.
std::string PutFile(const std::wstring& path, const std::optional<std::string>& bytes) {
  // No value means the file must be absent, so one left by an earlier run is deleted; an empty
  // string instead makes an empty file.
  if (!bytes) {
    if (::DeleteFileW(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) return {};
    return LastError(L"removing " + path);
  }
  const HANDLE file =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError(L"creating " + path);
  DWORD written = 0;
  const bool complete = ::WriteFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &written, nullptr) &&
                        written == bytes->size();
  ::CloseHandle(file);
  return complete ? std::string() : LastError(L"writing " + path);
}

}  // namespace

std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

std::string HarnessDirectory() {
  std::array<char, MAX_PATH> path{};
  ::GetModuleFileNameA(nullptr, path.data(), MAX_PATH);
  std::array<char, MAX_PATH> full{};
  char* fileName = nullptr;
  ::GetFullPathNameA(path.data(), MAX_PATH, full.data(), &fileName);
  // fileName points into full at the last path component, so the range ends just after the final
  // backslash: "C:\t\h.exe" gives "C:\t\".
  return {full.data(), fileName ? fileName : full.data()};
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const HANDLE file =
      ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  // A short read counts as a failure; an empty file gives an empty string, not nullopt.
  const bool complete = ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                        read == bytes.size();
  ::CloseHandle(file);
  if (!complete) return std::nullopt;
  return bytes;
}

std::string Place(const std::string& program, const std::string& directory, const Placement& placement,
                  PlacedProgram& placed) {
  const std::wstring caseDirectory = Widen(directory);
  const std::wstring programDirectory = caseDirectory + L"\\" + placement.folderName;
  placed.currentDirectory = caseDirectory + L"\\elsewhere";
  // The case directory comes first because the other two lie inside it; its own parent must
  // already exist.
  for (const std::wstring& path : {caseDirectory, programDirectory, placed.currentDirectory}) {
    if (!MakeDirectory(path)) return LastError(L"making " + path);
  }
  placed.path = programDirectory + L"\\" + placement.programName;
  // FALSE lets the copy replace a program left by an earlier run.
  if (!::CopyFileW(Widen(program).c_str(), placed.path.c_str(), FALSE)) return LastError(L"copying to " + placed.path);
  // The settings file keeps this name whatever programName is, so a renamed program still has it
  // beside it.
  if (std::string error = PutFile(programDirectory + L"\\Zanfo.ini", placement.settings); !error.empty()) {
    return error;
  }
  return PutFile(placed.currentDirectory + L"\\Zanfo.ini", placement.currentDirectorySettings);
}

StartedProgram::StartedProgram(const PlacedProgram& program) {
  // CreateProcessW may write to the command line, so it needs a buffer of its own; the quotes keep
  // a path with spaces as one argument.
  std::wstring commandLine = L'"' + program.path + L'"';
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        program.currentDirectory.c_str(), &startup, &process_)) {
    error_ = LastError(L"starting " + program.path);
  }
}

StartedProgram::~StartedProgram() {
  // No process was started, so there are no handles to close.
  if (process_.hProcess == nullptr) return;
  // A wait of 0 only asks whether the process still runs; one that has ended is not terminated.
  if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 1);
  ::CloseHandle(process_.hThread);
  ::CloseHandle(process_.hProcess);
}

std::string StartedProgram::WaitForClipboardWindow() const {
  if (!error_.empty()) return error_;
  for (DWORD waited = 0; waited < kRunTimeoutMilliseconds; waited += kPollMilliseconds) {
    // Passing the last window found continues the search after it, so a window of the same class
    // and name in another process is skipped, not found again and again.
    for (HWND window = nullptr;
         (window = ::FindWindowExW(HWND_MESSAGE, window, kClipboardWindowClass, kClipboardWindowName)) != nullptr;) {
      DWORD owner = 0;
      ::GetWindowThreadProcessId(window, &owner);
      if (owner != process_.dwProcessId) continue;
      return ::IsWindowVisible(window) ? "the program's clipboard window is visible" : "";
    }
    // Waiting on the process serves as the pause, and ends at once when the program exits. The
    // limit counts these pauses but not the time the searches take, so the real wait can be
    // somewhat longer.
    if (::WaitForSingleObject(process_.hProcess, kPollMilliseconds) == WAIT_OBJECT_0) {
      return "the program ended without a message-only window to open the clipboard for";
    }
  }
  return "the program made no message-only window to open the clipboard for";
}

std::string StartedProgram::Finish() {
  if (!error_.empty()) return error_;
  // After a timeout the process is left running here; the destructor terminates it.
  if (::WaitForSingleObject(process_.hProcess, kRunTimeoutMilliseconds) != WAIT_OBJECT_0) {
    return "the program did not end within " + std::to_string(kRunTimeoutMilliseconds / 1000) + " seconds";
  }
  DWORD exitCode = 0;
  // Read only after the wait has succeeded, since a running process reports STILL_ACTIVE in place
  // of an exit code.
  if (!::GetExitCodeProcess(process_.hProcess, &exitCode)) return LastError(L"GetExitCodeProcess");
  if (exitCode != 0) return "the program ended with exit code " + std::to_string(exitCode);
  return {};
}

}  // namespace zanfo::wine
