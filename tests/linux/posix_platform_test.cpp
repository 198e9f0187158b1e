/*
 * Checks the platform's Windows-style calls for paths and memory blocks as they work on Linux. The
 * expected executable path is read from /proc/self/exe, so the tests hold wherever the binary
 * lies. Blocks are taken through allocating, locking, reading, unlocking and freeing.
 */
#include "platform/linux/posix_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>

namespace zanfo::linux_edge {
namespace {

// Neither the clipboard nor the codec take part here.
class Unused final : public TextChannel {
 public:
  std::string_view TextName() const override { return {}; }
  bool HasText(std::string&) override { return false; }
  OwnedBlock ReadText(std::string&) override { return nullptr; }
  bool WriteText(std::string_view, std::string&) override { return false; }
};

std::string OwnPath() {
  std::array<char, PATH_MAX> path{};
  // `readlink` writes no terminator, so the string is built from the length it returns.
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  return {path.data(), static_cast<std::size_t>(length)};
}

class PosixPlatformTest : public testing::Test {
 protected:
  Unused channel_;
  RawCodec codec_;
  // Declared last because members are initialised in order: the channel and the codec must exist
  // before the platform is given them.
  PosixPlatform platform_{channel_, codec_};
};

TEST_F(PosixPlatformTest, FindsTheExecutableLikeGetModuleFileNameA) {
  const std::string path = OwnPath();
  const auto length = static_cast<std::uint32_t>(path.size());
  // Filled with x so that a missing terminator shows as extra characters in the comparison.
  std::string buffer(path.size() + 8, 'x');

  EXPECT_EQ(platform_.GetModuleFileNameA(buffer.data(), length + 1), length);
  EXPECT_EQ(buffer.c_str(), path);

  // Too small a buffer gets what fits, terminated, and the answer is its size.
  EXPECT_EQ(platform_.GetModuleFileNameA(buffer.data(), length), length);
  // A path of 20 characters in a buffer of 20 gives 19 characters and the terminator.
  EXPECT_EQ(buffer.c_str(), path.substr(0, length - 1));
  EXPECT_EQ(platform_.GetModuleFileNameA(buffer.data(), 0), 0u);
}

TEST_F(PosixPlatformTest, TheDirectoryEndsWithItsSlash) {
  EXPECT_EQ(platform_.DirectoryLength("/usr/local/bin/zanfo"), 15u);
  EXPECT_EQ(platform_.DirectoryLength("/zanfo"), 1u);
  EXPECT_EQ(platform_.DirectoryLength("zanfo"), 0u);
  EXPECT_EQ(ExecutableDirectory(), OwnPath().substr(0, OwnPath().rfind('/') + 1));
}

TEST_F(PosixPlatformTest, BlocksAreZeroFilledAndKnowTheirSize) {
  for (const std::size_t size : {0u, 1u, 4096u}) {
    const MemoryBlock block = platform_.GlobalAlloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(platform_.GlobalSize(block), size);
    const auto* bytes = static_cast<const char*>(platform_.GlobalLock(block));
    EXPECT_EQ(std::string(bytes, size), std::string(size, '\0'));
    platform_.GlobalUnlock(block);
    platform_.GlobalFree(block);
  }
  // A size that cannot be met must give null.
  EXPECT_EQ(platform_.GlobalAlloc(SIZE_MAX), nullptr);
}

}  // namespace
}  // namespace zanfo::linux_edge
