#include "platform/linux/stream_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace zanfo::linux_edge {
namespace {

// Bytes that show where a piece went missing or came twice.
std::string Numbered(std::size_t size) {
  std::string text;
  for (std::size_t line = 0; text.size() < size; ++line) text += std::to_string(line) + "\r\n";
  text.resize(size);
  return text;
}

// The block as the run sees it: every byte read, then the NUL.
void ExpectClipboardText(MemoryBlock block, const std::string& text) {
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(BlockSize(block), text.size() + 1);
  EXPECT_TRUE(BlockText(block) == text);
  EXPECT_EQ(BlockBytes(block)[text.size()], '\0');
}

class StreamChannelTest : public testing::Test {
 protected:
  OwnedBlock Read(int input) {
    StreamChannel channel(input, -1);
    OwnedBlock block = channel.ReadText(problem_);
    ::close(input);
    return block;
  }

  std::string problem_;
};

// A pipe's text outgrows the first room many times over, from the C heap into
// a mapping that then grows in place or moves.
TEST_F(StreamChannelTest, ReadsAPipeOfAnySize) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{70'000},
                                 std::size_t{5} << 20}) {
    SCOPED_TRACE(size);
    const std::string text = Numbered(size);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&text, input = ends[1]] {
      ASSERT_EQ(::write(input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      ::close(input);
    });
    const OwnedBlock block = Read(ends[0]);
    writer.join();
    ExpectClipboardText(block.get(), text);
    EXPECT_EQ(problem_, "");
  }
}

// A file is read from where its descriptor stands, into room sized at once.
TEST_F(StreamChannelTest, ReadsAFileFromWhereItStands) {
  const std::string text = Numbered(std::size_t{3} << 20);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
  ASSERT_EQ(std::fflush(file), 0);
  for (const std::size_t start : {std::size_t{0}, std::size_t{5}, text.size()}) {
    SCOPED_TRACE(start);
    const int input = ::dup(::fileno(file));
    ASSERT_EQ(::lseek(input, static_cast<off_t>(start), SEEK_SET), static_cast<off_t>(start));
    ExpectClipboardText(Read(input).get(), text.substr(start));
  }
  std::fclose(file);
}

TEST_F(StreamChannelTest, ToldWhyTheInputCannotBeRead) {
  EXPECT_EQ(Read(::open("/", O_RDONLY | O_DIRECTORY)), nullptr);
  EXPECT_EQ(problem_, "cannot read the input: Is a directory");
}

}  // namespace
}  // namespace zanfo::linux_edge
