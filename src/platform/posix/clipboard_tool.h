// The command-line tools through which editors reach the desktop clipboard.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanfo::posix {

// How the bytes of an offered text type are read.
enum class TextEncoding : std::uint8_t {
  kUtf8,
  kLatin1,
  // The owner answers in a text type of its choice: UTF-8 when the bytes
  // are, Latin-1 otherwise.
  kUtf8OrLatin1,
};

struct TextType {
  std::string name;
  TextEncoding encoding = TextEncoding::kUtf8;
};

struct ClipboardTool {
  // For messages: "wl-clipboard", "xclip", "xsel".
  std::string name;
  // Prints the types the clipboard is offered in, one a line; empty when the
  // tool cannot tell.
  std::vector<std::string> listTypes;
  // The text types read, the most wanted first; empty for a tool that
  // chooses itself, xsel, whose trace tells which type it chose.
  std::vector<TextType> textTypes;
  // Prints the clipboard text; takes the chosen type after `typeOption`.
  std::vector<std::string> paste;
  std::string typeOption;
  // Takes the new text on standard input and leaves a process behind that
  // serves it in `copiedType`.
  std::vector<std::string> copy;
  std::string copiedType;
  // Whether right after `copy` a paste may still get the old text, because
  // the tool returns before the process it leaves behind has taken the
  // clipboard over.
  bool handsOverLate = false;
  // Words of the tool's messages that mean the clipboard holds nothing in
  // the type asked for, rather than that the tool failed; the tools tell the
  // two apart by nothing else.
  std::vector<std::string> noTextMessages;

  [[nodiscard]] std::vector<std::string> PasteCommand(const std::string& type) const;
};

// The full path of an executable `program` in one of the directories of
// `path` (as in $PATH), or nothing.
using FindProgram = std::function<std::optional<std::string>(const std::string& program)>;

[[nodiscard]] std::optional<std::string> FindOnPath(const std::string& program,
                                                  std::string_view path);

}  // namespace zanfo::posix
