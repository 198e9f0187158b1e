// The command-line tools through which editors reach the desktop clipboard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanfo::posix {

struct ClipboardTool {
  // For messages: "wl-clipboard", "xclip", "xsel".
  std::string name;
  // Prints the types the clipboard is offered in, one a line; empty when the
  // tool cannot tell.
  std::vector<std::string> listTypes;
  // The offered types that hold UTF-8 text, the most wanted first.
  std::vector<std::string> textTypes;
  // Prints the clipboard text; takes the chosen type after `typeOption`.
  std::vector<std::string> paste;
  std::string typeOption;
  // Takes the new text on standard input and leaves a process behind that
  // serves it in `copiedType`.
  std::vector<std::string> copy;
  std::string copiedType;
  // The X tools fork before the process they leave behind takes the
  // clipboard over, so that right after `copy` a paste may still get the old
  // text.
  bool handsOverLate = false;

  [[nodiscard]] std::vector<std::string> PasteCommand(const std::string& type) const;
};

// The full path of an executable `program` in one of the directories of
// `path` (as in $PATH), or nothing.
using FindProgram = std::function<std::optional<std::string>(const std::string& program)>;

[[nodiscard]] std::optional<std::string> FindOnPath(const std::string& program,
                                                  std::string_view path);

}  // namespace zanfo::posix
