// ICU's break iterators as the tests' oracle: ICU serves the tests alone,
// never the program.
#pragma once

#include <unicode/ubrk.h>

#include <string>

#include "unicode/marked_text.h"

namespace zanfo::test {

class IcuBreaks {
 public:
  // ICU's iterator of `type` (UBRK_CHARACTER, UBRK_LINE) for `locale`.
  IcuBreaks(UBreakIteratorType type, const char* locale);
  ~IcuBreaks();
  IcuBreaks(const IcuBreaks&) = delete;
  IcuBreaks& operator=(const IcuBreaks&) = delete;

  // The text marked with the boundaries ICU finds in its UTF-16 form, the
  // start of the text among them.
  MarkedText Mark(const std::u32string& text);

 private:
  UBreakIterator* iterator_ = nullptr;
};

// The Unicode version ICU follows, as "15.0.0".
std::string IcuUnicodeVersion();

}  // namespace zanfo::test
