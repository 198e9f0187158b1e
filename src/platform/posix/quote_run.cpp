#include "platform/posix/quote_run.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/posix/recode.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/quoted_block.h"
#include "core/engine/unicode_run.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"

namespace zanfo::posix {

namespace {

using unicode::Utf8;

constexpr const char* kUtf8 = "UTF-8";

RunReport Ended(Outcome outcome, std::string problem) { return {outcome, std::move(problem)}; }

// "U+1F600" for the character at `at` of UTF-8 `text`.
std::string CharacterName(std::string_view text, std::size_t at) {
  const unicode::Decoded decoded = Utf8::Decode(text.data() + at, text.data() + text.size());
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(decoded.codePoint));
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

// A UTF-8 quote mark in code page 932; nothing, with the character that
// stands in the way in `problem`, when the code page cannot hold it.
std::optional<std::string> QuoteMarkIn932(std::string_view quoteMark, CodePage& codePage, std::string& problem) {
  std::string bytes;
  for (std::size_t at = 0; at < quoteMark.size();) {
    const unicode::Decoded decoded = Utf8::Decode(quoteMark.data() + at, quoteMark.data() + quoteMark.size());
    const CodePageChar character = codePage.FromUnicode(decoded.codePoint);
    if (character.length == 0) {
      problem = "the quote mark holds " + CharacterName(quoteMark, at) + ", which code page 932 cannot represent";
      return std::nullopt;
    }
    if (character.length == 2) bytes += static_cast<char>(character.code >> 8);
    bytes += static_cast<char>(character.code & 0xFF);
    at += decoded.units;
  }
  return bytes;
}

// The clipboard block's text is the working text itself, up to its first
// NUL, and the quoted text is what the clipboard would get.
std::optional<Outcome> QuoteRaw(ChannelText text, QuoteSettings settings, SettingsEncoding encoding,
                                CodePage& codePage, ChannelText& quoted, std::string& problem) {
  if (encoding == SettingsEncoding::kUtf8) {
    const std::optional<std::string> quoteMark = QuoteMarkIn932(settings.quoteMark.data(), codePage, problem);
    if (!quoteMark) return Outcome::kMalformed;
    settings.quoteMark.fill('\0');
    quoteMark->copy(settings.quoteMark.data(), kQuoteMarkSize - 1);
  }
  QuotedBlock block;
  if (const std::optional<Outcome> ended = block.Prepare(text.bytes, settings)) return ended;
  quoted.bytes = AllocateText(block.size());
  if (!quoted.bytes) return Outcome::kOutOfMemory;
  block.Write(quoted.bytes.get());
  quoted.length = std::strlen(quoted.bytes.get());
  return std::nullopt;
}

// A line end that ends `text`, which a Unix text file puts after its last
// line; empty when there is none.
std::string_view FinalLineEnd(std::string_view text) {
  if (text.ends_with("\r\n")) return text.substr(text.size() - 2);
  if (text.ends_with('\n')) return text.substr(text.size() - 1);
  return {};
}

class Utf8Quoting {
 public:
  Utf8Quoting(const QuoteSettings& settings, SettingsEncoding encoding, bool unixText, CodePage& codePage)
      : settings_(settings), encoding_(encoding), unixText_(unixText), codePage_(codePage) {}

  // Quotes `text`; gives why it could not, with `problem` for the user.
  std::optional<Outcome> Quote(std::string_view text, ChannelText& quoted, std::string& problem) {
    CodePageMap map(codePage_);
    if (!map.ok()) return Outcome::kOutOfMemory;
    std::array<char, kQuoteMarkSize * Utf8::kMaxUnits> quoteMark{};
    std::string_view quoteMarkView = settings_.quoteMark.data();
    if (encoding_ == SettingsEncoding::kShiftJis) {
      quoteMarkView = {quoteMark.data(), static_cast<std::size_t>(DecodeCodePageText<Utf8>(
                                             map, settings_.quoteMark.data(), quoteMark.data()) -
                                         quoteMark.data())};
    }

    const std::string_view lineEnd = unixText_ ? FinalLineEnd(text) : std::string_view();
    text.remove_suffix(lineEnd.size());
    const LineEnds lineEnds = text.find('\r') == std::string_view::npos && lineEnd != "\r\n" ? LineEnds::kLf
                                                                                             : LineEnds::kCrLf;
    UnicodeRun<Utf8> run(text, quoteMarkView, lineEnds, map);
    if (const std::optional<Outcome> ended = run.Transform(settings_)) {
      if (*ended == Outcome::kMalformed) {
        problem = "is not valid UTF-8 (byte " + std::to_string(run.malformedAt()) + ")";
      }
      return ended;
    }
    std::size_t length = 0;
    quoted.bytes = WriteQuotedText(run, length);
    if (!quoted.bytes || !ResizeText(quoted.bytes, length, length + lineEnd.size() + 1)) {
      return Outcome::kOutOfMemory;
    }
    lineEnd.copy(quoted.bytes.get() + length, lineEnd.size());
    quoted.length = length + lineEnd.size();
    return std::nullopt;
  }

 private:
  const QuoteSettings& settings_;
  SettingsEncoding encoding_;
  bool unixText_;
  CodePage& codePage_;
};

// Quotes text in `encoding`: through UTF-8 when it is another one.
std::optional<RunReport> QuoteEncoded(std::string_view text, const std::string& textName, const std::string& encoding,
                                      const QuoteSettings& settings, SettingsEncoding settingsEncoding,
                                      bool unixText, CodePage& codePage, ChannelText& quoted) {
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
  std::string problem;
  if (const std::optional<Outcome> ended =
          Utf8Quoting(settings, settingsEncoding, unixText, codePage).Quote(text, quoted, problem)) {
    return Ended(*ended, problem.empty() ? Describe(*ended, textName) : textName + " " + problem);
  }
  if (IsUtf8(encoding)) return std::nullopt;
  const Recoded back = Recode(quoted.view(), kUtf8, encoding);
  if (!back.complete()) {
    return Ended(Outcome::kMalformed, "the quoted text holds " + CharacterName(quoted.view(), back.stoppedAt) +
                                          ", which " + encoding + " cannot represent");
  }
  std::optional<ChannelText> copy = CopyToChannelText(back.text);
  if (!copy) return Ended(Outcome::kOutOfMemory, Describe(Outcome::kOutOfMemory, textName));
  quoted = std::move(*copy);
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
  const QuoteSettings& settings = request.settings;
  const SettingsEncoding settingsEncoding = request.quoteMarkEncoding;

  ChannelText quoted;
  if (request.raw) {
    if (const std::optional<Outcome> ended =
            QuoteRaw(std::move(text), settings, settingsEncoding, codePage, quoted, problem)) {
      return Ended(*ended, problem.empty() ? Describe(*ended, textName) : problem);
    }
  } else if (std::optional<RunReport> failed =
                 QuoteEncoded(text.view(), textName, request.encoding.value_or(kUtf8), settings, settingsEncoding,
                              request.unixText, codePage, quoted)) {
    return std::move(*failed);
  }
  if (!channel.Write(quoted.view(), problem)) return Ended(Outcome::kClipboardUnavailable, problem);
  return {};
}

}  // namespace zanfo::posix
