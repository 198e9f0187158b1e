// One run of zanfo on Linux: the text from a channel or a stream, quoted as
// the settings say, back to the channel or on down the stream.
#pragma once

#include <optional>
#include <string>

#include "core/codepage/code_page.h"
#include "platform/outcome.h"
#include "core/settings/quote_settings.h"
#include "platform/posix/text_channel.h"

namespace zanfo::posix {

struct RunRequest {
  QuoteSettings settings;
  // The encoding of the settings' quote mark.
  SettingsEncoding quoteMarkEncoding = SettingsEncoding::kShiftJis;
  // The text is a clipboard block of the Windows program as it stands, code
  // page 932 with CR LF line ends, and goes out as that clipboard would get
  // it; nothing is converted.
  bool raw = false;
  // The encoding of the text outside, as iconv knows it; UTF-8 when none.
  std::optional<std::string> encoding;
  // A line end at the very end of the text ends its last line, as in a Unix
  // text file, instead of beginning an empty line that gets quoted too.
  bool unixText = false;
  // A text that the run leaves as it was is not written back: a clipboard
  // then keeps whatever else its owner offers beside the text.
  bool leaveUnchangedText = false;
};

struct RunReport {
  Outcome outcome = Outcome::kQuoted;
  // What went wrong, for the user; empty when the text was quoted.
  std::string problem;
};

// Quotes the text of `channel`, which comes whole, by the character rules
// of code page 932, whose characters `codePage932` converts.
[[nodiscard]] RunReport QuoteChannelText(TextChannel& channel, const RunRequest& request, CodePage& codePage932);

// Quotes UTF-8 text, or with `raw` the clipboard block's bytes, from
// `input` to `output` as it comes: memory stays the same whatever the size
// of the text.
[[nodiscard]] RunReport QuoteStream(int input, int output, const RunRequest& request, CodePage& codePage932);

// Whether iconv knows `name` for UTF-8.
[[nodiscard]] bool IsUtf8(const std::string& name);

}  // namespace zanfo::posix
