#include "platform/posix/quote_run.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "core/codepage/code_page_map.h"
#include "core/engine/byte_stages.h"
#include "core/engine/engine_settings.h"
#include "core/engine/quote_mark_text.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"
#include "platform/posix/recode.h"
#include "platform/posix/stream_io.h"
#include "platform/posix/string_sink.h"

namespace zanfo::posix {

namespace {

using unicode::Utf8;

constexpr const char* kUtf8 = "UTF-8";
// How much of a text goes through at a time: a stream is read so.
constexpr std::size_t kStreamPiece = 64 * 1024;
// Linux text: LF and CR LF both end a line. The clipboard's text may end
// with a line end like any other; a stream is a text file.
constexpr LineRules kClipboardLines{LineEnds::kLfOrCrLf, false};
constexpr LineRules kStreamLines{LineEnds::kLfOrCrLf, true};

RunReport Ended(Outcome outcome, std::string problem) { return {outcome, std::move(problem)}; }

// "U+1F600".
std::string CharacterName(char32_t c) {
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(c));
  return name.data();
}

// "the quoted text holds U+00E9, which ASCII cannot represent", of the
// UTF-8 character that `utf8` begins with.
RunReport LacksCharacter(std::string_view what, std::string_view utf8, std::string_view encoding) {
  const unicode::Decoded character = Utf8::Decode(utf8.data(), utf8.data() + utf8.size());
  return Ended(Outcome::kMalformed, std::string(what) + " holds " + CharacterName(character.codePoint) + ", which " +
                                        std::string(encoding) + " cannot represent");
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

  const QuoteMarkText<Utf8> quoteMark(settings.quoteMark, map);
  StringSink quoted(kMaxTextSize);
  const auto engine = std::make_unique<UnicodeEngine<Utf8>>(settings, quoteMark.view(), kClipboardLines, map, quoted);
  // A piece at a time, so that a quoted text past the limit ends the work
  // at once: a long quote mark on many short lines makes it hundreds of
  // times the text.
  for (std::string_view rest = text.view(); !rest.empty() && !quoted.tooLarge() && !quoted.outOfMemory();) {
    const std::string_view piece = rest.substr(0, kStreamPiece);
    engine->Put(piece);
    rest.remove_prefix(piece.size());
  }
  engine->Finish();
  if (quoted.outOfMemory()) return Ended(Outcome::kOutOfMemory, Describe(Outcome::kOutOfMemory, textName));
  if (quoted.tooLarge()) return Ended(Outcome::kTooLarge, Describe(Outcome::kTooLarge, "the quoted text"));
  // Nothing changed: writing the text back would only drop whatever else
  // the clipboard's owner offers beside it.
  if (quoted.text() == text.view()) return {};
  if (!channel.Write(quoted.text(), problem)) return Ended(Outcome::kClipboardUnavailable, problem);
  return {};
}

namespace {

// The Unicode engine as the sink of a conversion to UTF-8.
class EngineInput final : public ByteSink {
 public:
  explicit EngineInput(UnicodeEngine<Utf8>& engine) noexcept : engine_(engine) {}
  void Put(std::string_view piece) noexcept override { engine_.Put(piece); }

 private:
  UnicodeEngine<Utf8>& engine_;
};

// A stream in another encoding than UTF-8, quoted as it comes: each piece
// is converted to UTF-8 on its way into the engine, and what the engine
// writes back into the encoding on its way out.
class EncodedStream {
 public:
  EncodedStream(const EngineSettings& settings, std::string_view quoteMark, CodePageMap& map, std::string encoding,
                ByteSink& out) noexcept
      : encoding_(std::move(encoding)), encoder_(kUtf8, encoding_, out),
        engine_(settings, quoteMark, kStreamLines, map, encoder_), engineInput_(engine_),
        decoder_(encoding_, kUtf8, engineInput_) {}

  // Each piece goes all the way through, but for a character it ends
  // inside of: what is read is written.
  void Put(std::string_view piece) noexcept {
    decoder_.Put(piece);
    decoder_.Flush();
    encoder_.Flush();
  }

  // Also after a conversion stopped: the text before it is quoted to its
  // end. An input that stops at its first byte gets no quote mark either.
  void Finish() noexcept {
    if (decoder_.stoppedAt() == 0) return;
    decoder_.Finish();
    engine_.Finish();
    encoder_.Finish();
  }

  // Why the stream cannot be quoted to its end; none while it can.
  [[nodiscard]] std::optional<RunReport> Stopped() const {
    if (decoder_.stopped()) {
      return Ended(Outcome::kMalformed,
                   "the input is not valid " + encoding_ + " (byte " + std::to_string(decoder_.stoppedAt()) + ")");
    }
    if (encoder_.stopped()) return LacksCharacter("the quoted text", encoder_.stoppedBytes(), encoding_);
    return std::nullopt;
  }

 private:
  std::string encoding_;
  RecodingSink encoder_;
  UnicodeEngine<Utf8> engine_;
  EngineInput engineInput_;
  RecodingSink decoder_;
};

// Why a stream stopped before its end; never for one that converts nothing.
template <typename Stream>
std::optional<RunReport> StoppedEarly(const Stream& stream) {
  if constexpr (requires { stream.Stopped(); }) {
    return stream.Stopped();
  } else {
    return std::nullopt;
  }
}

// Reads `input` a piece at a time into `stream`, whose sink writes on.
template <typename Stream>
RunReport Pump(int input, Stream& stream, const StreamSink& sink) {
  const auto piece = std::make_unique<std::array<char, kStreamPiece>>();
  bool readAny = false;
  for (;;) {
    const long got = ReadPiece(input, piece->data(), piece->size());
    if (got == 0) break;
    if (got < 0) {
      const int error = errno;
      // An input that cannot be read at all gets no quote mark either.
      if (readAny) stream.Finish();
      return Ended(Outcome::kStreamFailed, std::string("cannot read the input: ") + std::strerror(error));
    }
    readAny = true;
    stream.Put({piece->data(), static_cast<std::size_t>(got)});
    if (sink.error() != 0 || StoppedEarly(stream)) break;
  }
  stream.Finish();
  if (sink.error() != 0) {
    return Ended(Outcome::kStreamFailed, std::string("cannot write the output: ") + std::strerror(sink.error()));
  }
  return StoppedEarly(stream).value_or(RunReport{});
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
    ByteStages<unicode::Utf8> stages(codePage.leadBytes(), ByteStageSettings::For(settings, codePage, quoteMark.view()), sink, &map);
    return Pump(input, stages, sink);
  }
  const QuoteMarkText<Utf8> quoteMark(settings.quoteMark, map);
  const std::string encoding = request.encoding.value_or(kUtf8);
  if (IsUtf8(encoding)) {
    const auto engine = std::make_unique<UnicodeEngine<Utf8>>(settings, quoteMark.view(), kStreamLines, map, sink);
    return Pump(input, *engine, sink);
  }
  // A quote mark the encoding lacks would stop the run at the first line:
  // it stops before any.
  if (const Recoded mark = Recode(quoteMark.view(), kUtf8, encoding); !mark.complete()) {
    return LacksCharacter("the quote mark", quoteMark.view().substr(mark.stoppedAt), encoding);
  }
  const auto stream = std::make_unique<EncodedStream>(settings, quoteMark.view(), map, encoding, sink);
  return Pump(input, *stream, sink);
}

}  // namespace zanfo::posix
