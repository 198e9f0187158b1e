// One run of zanfo on Linux: the text from the clipboard, quoted as the
// settings say, back to the clipboard; or a stream, quoted as it comes.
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
  // Streams only: the text is a clipboard block of the Windows program as
  // it stands, code page 932 with CR LF line ends, and goes out as that
  // clipboard would get it; nothing is converted.
  bool raw = false;
  // Streams only: the encoding of the text, as iconv knows it; UTF-8 when
  // none.
  std::optional<std::string> encoding;
};

struct RunReport {
  Outcome outcome = Outcome::kQuoted;
  // What went wrong, for the user; empty when the text was quoted.
  std::string problem;
};

// Quotes the UTF-8 text of `channel` by the character rules of code page
// 932, whose characters `codePage932` converts. The quoted text is held
// whole, and written only when it is no larger than kMaxTextSize and differs
// from the text: a text the run leaves as it was is not written back, so
// that a clipboard keeps whatever else its owner offers beside it.
[[nodiscard]] RunReport QuoteChannelText(TextChannel& channel, const RunRequest& request, CodePage& codePage932);

// Quotes text from `input` to `output` as it comes, in the same memory
// whatever its size: the raw clipboard block's bytes, UTF-8, or text in
// another encoding, converted to UTF-8 and back a piece at a time. A line
// end at the very end of the text ends its last line, as in a Unix text
// file. Nothing is written before the input could be read; text that cannot
// be converted stops the run there, after what came before it is written.
[[nodiscard]] RunReport QuoteStream(int input, int output, const RunRequest& request, CodePage& codePage932);

// Whether iconv knows `name` for UTF-8.
[[nodiscard]] bool IsUtf8(const std::string& name);

}  // namespace zanfo::posix
