// The engine for the code page's own bytes, which the byte run uses when it
// fills lines.
#include "core/engine/unicode_engine_definitions.h"

namespace zanfo {

template class UnicodeEngine<CodePageBytes>;

}  // namespace zanfo
