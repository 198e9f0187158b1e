// The engine for UTF-16 text.
#include "core/engine/unicode_engine_definitions.h"

namespace zanfo {

template class UnicodeEngine<unicode::Utf16>;

}  // namespace zanfo
