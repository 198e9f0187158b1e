#include "core/engine/engine_settings.h"

#include <cstring>

namespace zanfo {

EngineSettings DecideEngineSettings(const QuoteSettings& settings, SettingsEncoding encoding) noexcept {
  EngineSettings decided;
  decided.quoteMark.length = ::strnlen(settings.quoteMark.data(), settings.quoteMark.size());
  std::memcpy(decided.quoteMark.bytes.data(), settings.quoteMark.data(), decided.quoteMark.length);
  decided.quoteMark.encoding = encoding;
  // A flag is a byte: only the low 8 bits of the number in the file count.
  decided.convertKana = settings.kanaFlag == 1;
  decided.fill.lineBreakRules = settings.lineBreakFlag == 1;
  decided.fill.quoteContinuation = settings.quoteContinuationFlag == 1;
  decided.fill.paragraphReflow = settings.paragraphReflowFlag == 1;
  decided.fill.hangingPunctuation = settings.hangingPunctuationFlag == 1;
  if (settings.lineWidth > 0) decided.wrapWidth = settings.lineWidth;
  return decided;
}

}  // namespace zanfo
