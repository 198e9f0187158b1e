// Where a run's text comes from and where the quoted text goes, in the form
// the outside holds it: the desktop clipboard, or a pipe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "core/text/text.h"

namespace zanfo::posix {

// A text as a channel gives it: its bytes, with a NUL after them.
struct ChannelText {
  Text bytes;
  std::size_t length = 0;

  [[nodiscard]] std::string_view view() const noexcept { return {bytes.get(), length}; }
};

class TextChannel {
 public:
  virtual ~TextChannel() = default;

  // How messages call the text: "the clipboard text".
  [[nodiscard]] virtual std::string_view TextName() const = 0;
  // Reads the text, which may be at most `limit` bytes long. Gives why the
  // run cannot go on when it cannot: kNoText, kTooLarge, kOutOfMemory, or
  // kClipboardUnavailable with the reason in `problem`.
  [[nodiscard]] virtual std::optional<Outcome> Read(std::size_t limit, ChannelText& text,
                                                    std::string& problem) = 0;
  // Puts `text` in place of the old text; false, with the reason in
  // `problem`, when it cannot.
  [[nodiscard]] virtual bool Write(std::string_view text, std::string& problem) = 0;

 protected:
  TextChannel() = default;
  TextChannel(const TextChannel&) = default;
  TextChannel& operator=(const TextChannel&) = default;
};

// `text` copied into a channel text; empty when there is no memory for it.
[[nodiscard]] std::optional<ChannelText> CopyToChannelText(std::string_view text) noexcept;

}  // namespace zanfo::posix
