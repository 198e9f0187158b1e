// The run over Unicode text in UTF-16.
#include "core/engine/unicode_run_definitions.h"
#include "core/unicode/utf.h"

namespace zanfo {

template class UnicodeRun<unicode::Utf16>;
template char16_t* DecodeCodePageText<unicode::Utf16>(CodePageMap&, const char*, char16_t*) noexcept;

}  // namespace zanfo
