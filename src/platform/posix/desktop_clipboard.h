// The desktop clipboard, through one of the clipboard tools.
#pragma once

#include "platform/posix/clipboard_tool.h"
#include "platform/posix/text_channel.h"

namespace zanfo::posix {

class DesktopClipboard final : public TextChannel {
 public:
  explicit DesktopClipboard(ClipboardTool tool);

  [[nodiscard]] std::string_view TextName() const override;
  // kNoText when the clipboard is offered in none of the tool's text types;
  // a tool that cannot list them finds out only by reading.
  [[nodiscard]] std::optional<Outcome> Read(std::size_t limit, ChannelText& text, std::string& problem) override;
  // Returns once a paste gets the new text.
  [[nodiscard]] bool Write(std::string_view text, std::string& problem) override;

 private:
  // The text type to read the clipboard in: one of the tool's, when the
  // clipboard is offered in one, or "" for a tool that cannot tell; nothing
  // when there is no text, or on a problem.
  [[nodiscard]] std::optional<std::string> OfferedTextType(std::string& problem);
  [[nodiscard]] bool AwaitHandOver(std::string_view text, std::string& problem);

  ClipboardTool tool_;
};

}  // namespace zanfo::posix
