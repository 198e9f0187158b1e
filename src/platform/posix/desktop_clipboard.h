// The desktop clipboard, through one of the clipboard tools.
#pragma once

#include "platform/posix/clipboard_tool.h"
#include "platform/posix/text_channel.h"

namespace zanfo::posix {

class DesktopClipboard final : public TextChannel {
 public:
  explicit DesktopClipboard(ClipboardTool tool);

  [[nodiscard]] std::string_view TextName() const override;
  // Asks for the most wanted text type straight away, which is all it takes
  // when the clipboard offers it; only otherwise does it look at what the
  // clipboard offers. kNoText when that is no text, and kClipboardUnavailable
  // when the tool fails, with the tool's own words in `problem`, or when it
  // cannot give the text whole.
  [[nodiscard]] std::optional<Outcome> Read(std::size_t limit, ChannelText& text, std::string& problem) override;
  // Returns once a paste gets the new text.
  [[nodiscard]] bool Write(std::string_view text, std::string& problem) override;

 private:
  [[nodiscard]] bool AwaitHandOver(std::string_view text, std::string& problem);

  ClipboardTool tool_;
};

}  // namespace zanfo::posix
