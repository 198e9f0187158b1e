// A pipe in place of the clipboard: the text comes from one descriptor and
// the quoted text goes to another.
#pragma once

#include "platform/linux/text_channel.h"

namespace zanfo::linux_edge {

class StreamChannel final : public TextChannel {
 public:
  StreamChannel(int input, int output) noexcept;

  [[nodiscard]] std::string_view TextName() const override;
  // Always: an empty input is an empty text.
  [[nodiscard]] bool HasText(std::string& problem) override;
  // All of the input, up to its end.
  [[nodiscard]] OwnedBlock ReadText(std::string& problem) override;
  [[nodiscard]] bool WriteText(std::string_view text, std::string& problem) override;

 private:
  int input_;
  int output_;
};

}  // namespace zanfo::linux_edge
