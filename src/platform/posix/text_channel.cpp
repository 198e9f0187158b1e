/*
 * Copies a text into a block one byte longer, whose last byte AllocateText leaves zero.
 */
#include "platform/posix/text_channel.h"

namespace zanfo::posix {

std::optional<ChannelText> CopyToChannelText(std::string_view text) noexcept {
  ChannelText copy{AllocateText(text.size() + 1), text.size()};
  if (!copy.bytes) return std::nullopt;
  text.copy(copy.bytes.get(), text.size());
  return copy;
}

}  // namespace zanfo::posix
