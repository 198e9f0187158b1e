// Where the run's text comes from and where the quoted text goes, in the form
// the outside holds it: the desktop clipboard, or a pipe.
#pragma once

#include <string>
#include <string_view>

#include "platform/linux/memory_block.h"

namespace zanfo::linux_edge {

// Each call that can fail says why in `problem`, a sentence for the user;
// `problem` stays empty when nothing went wrong.
class TextChannel {
 public:
  virtual ~TextChannel() = default;

  // How messages call the text: "the clipboard text".
  [[nodiscard]] virtual std::string_view TextName() const = 0;
  // Whether there may be text to quote; false when there is surely none.
  [[nodiscard]] virtual bool HasText(std::string& problem) = 0;
  // The text as a clipboard text block, which ends with a NUL; null when
  // there is none after all, or on a problem.
  [[nodiscard]] virtual OwnedBlock ReadText(std::string& problem) = 0;
  // Puts `text` in place of the old text; false on a problem.
  [[nodiscard]] virtual bool WriteText(std::string_view text, std::string& problem) = 0;

 protected:
  TextChannel() = default;
  TextChannel(const TextChannel&) = default;
  TextChannel& operator=(const TextChannel&) = default;
};

}  // namespace zanfo::linux_edge
