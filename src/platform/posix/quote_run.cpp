#include "platform/posix/quote_run.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/quote_mark_text.h"
#include "core/engine/byte_stages.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"
#include "platform/posix/recode.h"
#include "platform/posix/stream_channel.h"

namespace zanfo::posix {

namespace {

using unicode::Utf8;

constexpr const char* kUtf8 = "UTF-8";
// How much of a stream is read at a time.
constexpr std::size_t kStreamPiece = 64 * 1024;
// Linux text: LF and CR LF both end a line.
constexpr LineRules kLinuxLines{LineEnds::kLfOrCrLf, false};

RunReport Ended(Outcome outcome, std::string problem) { return {outcome, std::move(problem)}; }

// "U+1F600".
std::string CharacterName(char32_t c) {
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(c));
  return name.data();
}

// What the user is told of an outcome that comes without a reason of its own.
std::string Describe(Outcome outcome, std::string_view textName) {
  switch (outcome) {
    case Outcome::kNoText: return "there is no text to quote";
    case Outcome::kTooLarge:
      return std::string(textName) + " is larger than " + std::to_string(kMaxTextSize >> 20) +
             " MiB, the most zanfo quotes";
    case Outcome::kOutOfMemory: return "out of memory";
    default: return std::string(textName) + " could not be quoted";
  }
}

EngineSettings DecidedSettings(const RunRequest& request) {
  return DecideEngineSettings(request.settings, request.quoteMarkEncoding);
}

// Keeps what the engine writes; memory that runs out is told afterwards.
class StringSink final : public Sink<char> {
 public:
  void Put(std::string_view piece) noexcept override {
    try {
      text.append(piece);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    }
  }

  std::string text;
  bool outOfMemory = false;
};

// UTF-8 text, whole, quoted.
std::optional<Outcome> QuoteUtf8(std::string_view text, const EngineSettings& settings, bool unixText,
                                 CodePageMap& map, std::string& quoted) {
  const QuoteMarkText<Utf8> quoteMark(settings.quoteMark, map);
  StringSink sink;
  const auto engine = std::make_unique<UnicodeEngine<Utf8>>(
      settings, quoteMark.view(), LineRules{kLinuxLines.lineEnds, unixText}, map, sink);
  engine->Put(text);
  engine->Finish();
  if (sink.outOfMemory) return Outcome::kOutOfMemory;
  quoted = std::move(sink.text);
  return std::nullopt;
}

// Quotes text in `encoding`: through UTF-8 when it is another one.
std::optional<RunReport> QuoteEncoded(std::string_view text, const std::string& textName, const std::string& encoding,
                                      const EngineSettings& settings, bool unixText, CodePageMap& map,
                                      std::string& quoted) {
  std::string recoded;
  if (!IsUtf8(encoding)) {
    Recoded utf8 = Recode(text, encoding, kUtf8);
    if (!utf8.complete()) {
      return Ended(Outcome::kMalformed,
                   textName + " is not valid " + encoding + " (byte " + std::to_string(utf8.stoppedAt) + ")");
    }
    recoded = std::move(utf8.text);
    text = recoded;
  }
  if (const std::optional<Outcome> ended = QuoteUtf8(text, settings, unixText, map, quoted)) {
    return Ended(*ended, Describe(*ended, textName));
  }
  if (IsUtf8(encoding)) return std::nullopt;
  Recoded back = Recode(quoted, kUtf8, encoding);
  if (!back.complete()) {
    const unicode::Decoded stopped = Utf8::Decode(quoted.data() + back.stoppedAt, quoted.data() + quoted.size());
    return Ended(Outcome::kMalformed, "the quoted text holds " + CharacterName(stopped.codePoint) + ", which " +
                                          encoding + " cannot represent");
  }
  quoted = std::move(back.text);
  return std::nullopt;
}

}  // namespace

bool IsUtf8(const std::string& name) {
  std::string letters;
  for (const char c : name) {
    if (c != '-' && c != '_') letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return letters == "UTF8";
}

RunReport QuoteChannelText(TextChannel& channel, const RunRequest& request, CodePage& codePage) {
  const std::string textName(channel.TextName());
  ChannelText text;
  std::string problem;
  if (const std::optional<Outcome> ended = channel.Read(kMaxTextSize, text, problem)) {
    return Ended(*ended, problem.empty() ? Describe(*ended, textName) : problem);
  }
  const EngineSettings settings = DecidedSettings(request);
  CodePageMap map(codePage);
  if (!map.ok()) return Ended(Outcome::kOutOfMemory, Describe(Outcome::kOutOfMemory, textName));

  std::string quoted;
  if (std::optional<RunReport> failed = QuoteEncoded(text.view(), textName, request.encoding.value_or(kUtf8),
                                                            settings, request.unixText, map, quoted)) {
    return std::move(*failed);
  } else if (request.leaveUnchangedText && quoted == text.view()) {
    // Nothing changed: writing the text back would only drop whatever else
    // the clipboard's owner offers beside it.
    return {};
  }
  if (!channel.Write(quoted, problem)) return Ended(Outcome::kStreamFailed, problem);
  return {};
}

namespace {

// Reads `input` a piece at a time into `engine`, whose sink writes on.
template <typename Engine>
RunReport Pump(int input, Engine& engine, const StreamSink& sink) {
  const auto piece = std::make_unique<std::array<char, kStreamPiece>>();
  for (;;) {
    const long got = ReadPiece(input, piece->data(), piece->size());
    if (got == 0) break;
    if (got < 0) {
      const int error = errno;
      engine.Finish();
      return Ended(Outcome::kStreamFailed, std::string("cannot read the input: ") + std::strerror(error));
    }
    engine.Put({piece->data(), static_cast<std::size_t>(got)});
    if (sink.error() != 0) break;
  }
  engine.Finish();
  if (sink.error() != 0) {
    return Ended(Outcome::kStreamFailed, std::string("cannot write the output: ") + std::strerror(sink.error()));
  }
  return {};
}

}  // namespace

RunReport QuoteStream(int input, int output, const RunRequest& request, CodePage& codePage) {
  const EngineSettings settings = DecidedSettings(request);
  CodePageMap map(codePage);
  if (!map.ok()) return Ended(Outcome::kOutOfMemory, Describe(Outcome::kOutOfMemory, "the input"));
  StreamSink sink(output);
  if (request.raw) {
    const QuoteMarkText<CodePageBytes> quoteMark(settings.quoteMark, map);
    if (const std::optional<char32_t> missing = quoteMark.missing()) {
      return Ended(Outcome::kMalformed,
                   "the quote mark holds " + CharacterName(*missing) + ", which code page 932 cannot represent");
    }
    ByteStages stages(codePage.leadBytes(), ByteStages::For(settings, codePage, quoteMark.view()), sink, &map);
    return Pump(input, stages, sink);
  }
  const QuoteMarkText<Utf8> quoteMark(settings.quoteMark, map);
  const auto engine = std::make_unique<UnicodeEngine<Utf8>>(
      settings, quoteMark.view(), LineRules{kLinuxLines.lineEnds, request.unixText}, map, sink);
  return Pump(input, *engine, sink);
}

}  // namespace zanfo::posix
