#include "support/unicode_quoting.h"

#include <cstring>

#include "core/codepage/code_page_map.h"
#include "core/engine/quoted_block.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"

namespace zanfo::test {

namespace {

QuoteSettings ToQuoteSettings(const UnicodeSettings& settings) {
  QuoteSettings quoteSettings;
  quoteSettings.lineWidth = settings.lineWidth;
  quoteSettings.kanaFlag = settings.kanaFlag;
  settings.quoteMark.copy(quoteSettings.quoteMark.data(), kQuoteMarkSize - 1);
  return quoteSettings;
}

}  // namespace

UnicodeQuoted QuoteUtf8(std::string_view text, const UnicodeSettings& settings, CodePage& codePage) {
  CodePageMap map(codePage);
  if (!map.ok()) return {Outcome::kOutOfMemory, {}};
  UnicodeRun<unicode::Utf8> run(text, settings.quoteMark, settings.lineEnds, map);
  if (const std::optional<Outcome> ended = run.Transform(ToQuoteSettings(settings))) return {ended, {}};
  std::string quoted(run.QuotedLength() + 1, 'x');
  run.WriteQuoted(quoted.data());
  if (quoted.back() != '\0') return {Outcome::kOutOfMemory, "no terminator"};
  quoted.pop_back();
  return {std::nullopt, quoted};
}

std::string QuoteBytes(std::string_view bytes, const UnicodeSettings& settings) {
  const QuoteSettings quoteSettings = ToQuoteSettings(settings);
  Text text = AllocateText(bytes.size() + 1);
  bytes.copy(text.get(), bytes.size());
  QuotedBlock block;
  if (block.Prepare(text, quoteSettings)) return {};
  std::string quoted(block.size(), '\0');
  block.Write(quoted.data());
  return quoted.substr(0, std::strlen(quoted.c_str()));
}

}  // namespace zanfo::test
