// The run over Unicode text in UTF-8.
#include "run/unicode_run_definitions.h"
#include "unicode/utf.h"

namespace zanfo {

template class UnicodeRun<unicode::Utf8>;
template char* DecodeCodePageText<unicode::Utf8>(CodePageMap&, const char*, char*) noexcept;

}  // namespace zanfo
