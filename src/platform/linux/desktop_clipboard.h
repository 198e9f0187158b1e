// The desktop clipboard, through one of the clipboard tools.
#pragma once

#include "platform/linux/clipboard_tool.h"
#include "platform/linux/text_channel.h"

namespace zanfo::linux_edge {

class DesktopClipboard final : public TextChannel {
 public:
  explicit DesktopClipboard(ClipboardTool tool);

  [[nodiscard]] std::string_view TextName() const override;
  // True when the clipboard is offered in one of the tool's text types; a
  // tool that cannot list them finds out only by reading.
  [[nodiscard]] bool HasText(std::string& problem) override;
  [[nodiscard]] OwnedBlock ReadText(std::string& problem) override;
  // Returns once a paste gets the new text.
  [[nodiscard]] bool WriteText(std::string_view text, std::string& problem) override;

 private:
  bool AwaitHandOver(std::string_view text, std::string& problem);

  ClipboardTool tool_;
  // The text type that HasText chose.
  std::string type_;
};

}  // namespace zanfo::linux_edge
