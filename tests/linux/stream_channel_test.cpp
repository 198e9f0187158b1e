#include "platform/posix/stream_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

namespace zanfo::posix {
namespace {

// Bytes that show where a piece went missing or came twice.
std::string Numbered(std::size_t size) {
  std::string text;
  for (std::size_t line = 0; text.size() < size; ++line) text += std::to_string(line) + "\r\n";
  text.resize(size);
  return text;
}

// The text as the run sees it: every byte read, then the NUL.
void ExpectText(const ChannelText& read, const std::string& text) {
  ASSERT_NE(read.bytes, nullptr);
  EXPECT_TRUE(read.view() == text);
  EXPECT_EQ(read.bytes[text.size()], '\0');
}

class StreamChannelTest : public testing::Test {
 protected:
  ChannelText Read(int input, std::size_t limit = SIZE_MAX / 4) {
    StreamChannel channel(input, -1);
    ChannelText text;
    outcome_ = channel.Read(limit, text, problem_);
    ::close(input);
    return text;
  }

  // Reads `text` through a pipe, written by another thread.
  ChannelText ReadPiped(const std::string& text, std::size_t limit = SIZE_MAX / 4) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::thread writer([&text, input = ends[1]] {
      // A reader that stops early leaves the rest unwritten.
      [[maybe_unused]] const ssize_t written = ::write(input, text.data(), text.size());
      ::close(input);
    });
    ChannelText read = Read(ends[0], limit);
    writer.join();
    return read;
  }

  std::optional<Outcome> outcome_;
  std::string problem_;
};

// A pipe's text outgrows the first room many times over, from the C heap into
// a mapping that then grows in place or moves.
TEST_F(StreamChannelTest, ReadsAPipeOfAnySize) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{70'000},
                                 std::size_t{5} << 20}) {
    SCOPED_TRACE(size);
    const std::string text = Numbered(size);
    ExpectText(ReadPiped(text), text);
    EXPECT_EQ(outcome_, std::nullopt);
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
    ExpectText(Read(input), text.substr(start));
  }
  std::fclose(file);
}

// Input past the limit is not read into memory, however much more follows;
// a text of exactly the limit is read whole.
TEST_F(StreamChannelTest, StopsReadingPastTheLimit) {
  const std::size_t limit = std::size_t{3} << 20;
  const std::string text = Numbered(limit);
  ExpectText(ReadPiped(text, limit), text);
  EXPECT_EQ(outcome_, std::nullopt);
  EXPECT_EQ(ReadPiped(text + "x", limit).bytes, nullptr);
  EXPECT_EQ(outcome_, Outcome::kTooLarge);
}

TEST_F(StreamChannelTest, ToldWhyTheInputCannotBeRead) {
  EXPECT_EQ(Read(::open("/", O_RDONLY | O_DIRECTORY)).bytes, nullptr);
  EXPECT_EQ(outcome_, Outcome::kStreamFailed);
  EXPECT_EQ(problem_, "cannot read the input: Is a directory");
}

}  // namespace
}  // namespace zanfo::posix
