/*
 * Quotes a text with either the Unicode engine or the byte stages and returns what reaches a
 * string sink. The test's settings become a settings record, from which DecideEngineSettings
 * derives what the engine needs; then the text goes in piece by piece and Finish ends it. The
 * public functions only pick the encoding form for the two templates that do the work.
 */
#include "support/unicode_quoting.h"

#include <memory>

#include "core/codepage/code_page_map.h"
#include "core/engine/byte_stages.h"
#include "core/engine/engine_settings.h"
#include "core/engine/quote_mark_text.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"

namespace zanfo::test {

QuoteSettings ToQuoteSettings(const UnicodeSettings& settings) {
  QuoteSettings quoteSettings;
  quoteSettings.lineWidth = settings.lineWidth;
  quoteSettings.kanaFlag = settings.kanaFlag;
  quoteSettings.lineBreakFlag = settings.lineBreakFlag;
  quoteSettings.quoteContinuationFlag = settings.quoteContinuationFlag;
  quoteSettings.paragraphReflowFlag = settings.paragraphReflowFlag;
  quoteSettings.hangingPunctuationFlag = settings.hangingPunctuationFlag;
  // At most kQuoteMarkSize - 1 bytes are taken and no terminator is written, so the last byte
  // stays as QuoteSettings set it up.
  settings.quoteMark.copy(quoteSettings.quoteMark.data(), kQuoteMarkSize - 1);
  return quoteSettings;
}

namespace {

template <typename Unit>
class StringSink final : public Sink<Unit> {
 public:
  // As Put is noexcept, running out of memory here ends the program.
  void Put(std::basic_string_view<Unit> piece) noexcept override { text.append(piece); }
  std::basic_string<Unit> text;
};

// Feeds `text` to an engine or to the byte stages in the pieces `cuts` makes.
template <typename Engine, typename Unit>
void Feed(Engine& engine, std::basic_string_view<Unit> text, const Cuts& cuts) {
  // Cuts are offsets, not lengths: 2 and 5 on seven units give pieces of 2, 3 and 2. They must not
  // decrease, or `cut - begin` wraps, and none may lie past the end, or substr throws.
  std::size_t begin = 0;
  for (const std::size_t cut : cuts) {
    engine.Put(text.substr(begin, cut - begin));
    begin = cut;
  }
  engine.Put(text.substr(begin));
  engine.Finish();
}

template <typename Form>
std::basic_string<typename Form::Unit> Quote(std::basic_string_view<typename Form::Unit> text,
                                             const UnicodeSettings& settings, CodePage& codePage, const Cuts& cuts) {
  // The map, mark and sink are declared before the engine that is given them, so they are
  // destroyed after it.
  CodePageMap map(codePage);
  const EngineSettings engineSettings = DecideEngineSettings(ToQuoteSettings(settings), SettingsEncoding::kUtf8);
  const QuoteMarkText<Form> quoteMark(engineSettings.quoteMark, map);
  StringSink<typename Form::Unit> sink;
  const auto engine = std::make_unique<UnicodeEngine<Form>>(engineSettings, quoteMark.view(), settings.lines, map, sink);
  Feed(*engine, text, cuts);
  return sink.text;
}

}  // namespace

std::string QuoteUtf8(std::string_view text, const UnicodeSettings& settings, CodePage& codePage, const Cuts& cuts) {
  return Quote<unicode::Utf8>(text, settings, codePage, cuts);
}

std::u16string QuoteUtf16(std::u16string_view text, const UnicodeSettings& settings, CodePage& codePage,
                          const Cuts& cuts) {
  return Quote<unicode::Utf16>(text, settings, codePage, cuts);
}

namespace {

template <typename FillForm>
std::string QuoteBytesFilledBy(std::string_view bytes, const UnicodeSettings& settings, CodePage& codePage,
                               const Cuts& cuts) {
  // Unlike in Quote, no encoding is named here, and the mark below comes straight from `settings`
  // as bytes of the code page, not from the record's shortened copy.
  const EngineSettings engineSettings = DecideEngineSettings(ToQuoteSettings(settings));
  CodePageMap map(codePage);
  StringSink<char> sink;
  const auto stages = std::make_unique<ByteStages<FillForm>>(
      codePage.leadBytes(), ByteStageSettings::For(engineSettings, codePage, settings.quoteMark), sink, &map);
  Feed(*stages, bytes, cuts);
  return sink.text;
}

}  // namespace

std::string QuoteBytes(std::string_view bytes, const UnicodeSettings& settings, CodePage& codePage,
                       const Cuts& cuts) {
  // The form chosen here affects only how lines are filled; bytes go in and come out either way.
  return QuoteBytesFilledBy<unicode::Utf8>(bytes, settings, codePage, cuts);
}

std::string QuoteWidenedBytes(std::string_view bytes, const UnicodeSettings& settings, CodePage& codePage,
                              const Cuts& cuts) {
  return QuoteBytesFilledBy<unicode::Utf16>(bytes, settings, codePage, cuts);
}

}  // namespace zanfo::test
