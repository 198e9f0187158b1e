// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string_view>

namespace zanfo::test {

class TempDir {
 public:
  // Throws std::system_error when the directory cannot be made.
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` exactly as they are to `name` inside the directory.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace zanfo::test
