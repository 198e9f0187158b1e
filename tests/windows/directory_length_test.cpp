#include "platform/win32/directory_length.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/codepage/character_classes.h"

namespace zanfo {
namespace {

class WindowsDirectoryLengthTest : public testing::Test {
 protected:
  void TearDown() override { UseLeadBytes({}); }
};

TEST_F(WindowsDirectoryLengthTest, EndsAfterTheLastSeparatorOutsideADoubleByteCharacter) {
  UseLeadBytes(LeadBytesOf(932, nullptr));
  const struct {
    std::string_view path;
    std::size_t directoryLength;
  } cases[] = {
      {"C:\\Tools\\Zanfo.exe", 9},
      {"C:/Tools/Zanfo.exe", 9},
      {"C:\\Tools/Zanfo.exe", 9},
      {"\\\\server\\share\\Zanfo.exe", 15},
      {"C:\\", 3},
      {"Zanfo.exe", 0},
      {"", 0},
      // 表.exe and 表\Zanfo.exe: the trail byte of 表 is 0x5C, the backslash.
      {"C:\\Tools\\\x95\x5C.exe", 9},
      {"C:\\\x95\x5C\\Zanfo.exe", 6},
      {"C:\\\x95\x5C", 3},
      // A lead byte at the very end has no trail byte to take.
      {"C:\\Tools\\\x95", 9},
  };
  for (const auto& [path, directoryLength] : cases) {
    EXPECT_EQ(WindowsDirectoryLength(path), directoryLength) << "path of " << path.size() << " bytes: " << path;
  }
}

TEST_F(WindowsDirectoryLengthTest, TakesEveryBackslashForASeparatorOnASingleByteCodePage) {
  UseLeadBytes(LeadBytesOf(1252, nullptr));
  EXPECT_EQ(WindowsDirectoryLength("C:\\Tools\\\x95\x5C.exe"), 11u);
}

}  // namespace
}  // namespace zanfo
