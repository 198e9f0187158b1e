// The engine for UTF-8 text.
#include "core/engine/unicode_engine_definitions.h"

namespace zanfo {

template class UnicodeEngine<unicode::Utf8>;

}  // namespace zanfo
