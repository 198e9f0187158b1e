#include "program_run.h"

#include <array>

namespace zanfo::wine {

namespace {

// Longer than any run of the program takes, even on a loaded machine.
constexpr DWORD kRunTimeoutMilliseconds = 10'000;

std::string LastError(const std::string& what) {
  return what + " failed with error " + std::to_string(::GetLastError());
}

bool MakeDirectory(const std::string& path) {
  return ::CreateDirectoryA(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Gives an error text when the file cannot be written or removed.
std::string PutFile(const std::string& path, const std::optional<std::string>& bytes) {
  if (!bytes) {
    if (::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) return {};
    return LastError("removing " + path);
  }
  const HANDLE file =
      ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError("creating " + path);
  DWORD written = 0;
  const bool complete = ::WriteFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &written, nullptr) &&
                        written == bytes->size();
  ::CloseHandle(file);
  return complete ? std::string() : LastError("writing " + path);
}

}  // namespace

std::string HarnessDirectory() {
  std::array<char, MAX_PATH> path{};
  ::GetModuleFileNameA(nullptr, path.data(), MAX_PATH);
  std::array<char, MAX_PATH> full{};
  char* fileName = nullptr;
  ::GetFullPathNameA(path.data(), MAX_PATH, full.data(), &fileName);
  return {full.data(), fileName ? fileName : full.data()};
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const HANDLE file =
      ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  const bool complete = ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                        read == bytes.size();
  ::CloseHandle(file);
  if (!complete) return std::nullopt;
  return bytes;
}

std::string Place(const std::string& program, const std::string& directory, const Placement& placement,
                  PlacedProgram& placed) {
  const std::string programDirectory = directory + "\\program";
  placed.currentDirectory = directory + "\\elsewhere";
  for (const std::string& path : {directory, programDirectory, placed.currentDirectory}) {
    if (!MakeDirectory(path)) return LastError("making " + path);
  }
  placed.path = programDirectory + "\\" + placement.programName;
  if (!::CopyFileA(program.c_str(), placed.path.c_str(), FALSE)) return LastError("copying to " + placed.path);
  if (std::string error = PutFile(programDirectory + "\\Zanfo.ini", placement.settings); !error.empty()) {
    return error;
  }
  return PutFile(placed.currentDirectory + "\\Zanfo.ini", placement.currentDirectorySettings);
}

StartedProgram::StartedProgram(const PlacedProgram& program) {
  std::string commandLine = '"' + program.path + '"';
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessA(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        program.currentDirectory.c_str(), &startup, &process_)) {
    error_ = LastError("starting " + program.path);
  }
}

StartedProgram::~StartedProgram() {
  if (process_.hProcess == nullptr) return;
  if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 1);
  ::CloseHandle(process_.hThread);
  ::CloseHandle(process_.hProcess);
}

std::string StartedProgram::Finish() {
  if (!error_.empty()) return error_;
  if (::WaitForSingleObject(process_.hProcess, kRunTimeoutMilliseconds) != WAIT_OBJECT_0) {
    return "the program did not end within " + std::to_string(kRunTimeoutMilliseconds / 1000) + " seconds";
  }
  DWORD exitCode = 0;
  if (!::GetExitCodeProcess(process_.hProcess, &exitCode)) return LastError("GetExitCodeProcess");
  if (exitCode != 0) return "the program ended with exit code " + std::to_string(exitCode);
  return {};
}

}  // namespace zanfo::wine
