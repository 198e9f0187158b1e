// A pipe in place of the clipboard: the text comes from one descriptor and
// the quoted text goes to another.
#pragma once

#include "platform/posix/text_channel.h"

namespace zanfo::posix {

class StreamChannel final : public TextChannel {
 public:
  StreamChannel(int input, int output) noexcept;

  [[nodiscard]] std::string_view TextName() const override;
  // All of the input, up to its end; an empty input is an empty text. Input
  // longer than `limit` is not read further than that.
  [[nodiscard]] std::optional<Outcome> Read(std::size_t limit, ChannelText& text, std::string& problem) override;
  [[nodiscard]] bool Write(std::string_view text, std::string& problem) override;

 private:
  int input_;
  int output_;
};

}  // namespace zanfo::posix
