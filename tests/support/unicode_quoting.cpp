#include "support/unicode_quoting.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/quote_mark_text.h"
#include "core/engine/quoted_block.h"
#include "core/engine/text_forms.h"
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
  settings.quoteMark.copy(quoteSettings.quoteMark.data(), kQuoteMarkSize - 1);
  return quoteSettings;
}

namespace {

template <typename Unit>
class StringSink final : public Sink<Unit> {
 public:
  void Put(std::basic_string_view<Unit> piece) noexcept override { text.append(piece); }
  std::basic_string<Unit> text;
};

template <typename Form>
std::basic_string<typename Form::Unit> Quote(std::basic_string_view<typename Form::Unit> text,
                                             const UnicodeSettings& settings, CodePage& codePage, const Cuts& cuts) {
  constexpr bool kCodePage = std::is_same_v<Form, CodePageBytes>;
  CodePageMap map(codePage);
  EngineSettings engineSettings = DecideEngineSettings(
      ToQuoteSettings(settings), kCodePage ? SettingsEncoding::kShiftJis : SettingsEncoding::kUtf8);
  if (kCodePage) engineSettings.convertKana = false;
  const QuoteMarkText<Form> quoteMark(engineSettings.quoteMark, map);
  StringSink<typename Form::Unit> sink;
  const auto engine = std::make_unique<UnicodeEngine<Form>>(engineSettings, quoteMark.view(), settings.lines, map, sink);
  std::size_t begin = 0;
  for (const std::size_t cut : cuts) {
    engine->Put(text.substr(begin, cut - begin));
    begin = cut;
  }
  engine->Put(text.substr(begin));
  engine->Finish();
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

std::string QuoteCodePageText(std::string_view bytes, const UnicodeSettings& settings, CodePage& codePage,
                              const Cuts& cuts) {
  return Quote<CodePageBytes>(bytes, settings, codePage, cuts);
}

std::string QuoteBytes(std::string_view bytes, const UnicodeSettings& settings, CodePage& codePage) {
  const QuoteSettings quoteSettings = ToQuoteSettings(settings);
  Text text = AllocateText(bytes.size() + 1);
  bytes.copy(text.get(), bytes.size());
  QuotedBlock block;
  if (block.Prepare(text, quoteSettings, codePage)) return {};
  std::string quoted(block.size(), '\0');
  block.Write(quoted.data());
  return quoted.substr(0, std::strlen(quoted.c_str()));
}

}  // namespace zanfo::test
