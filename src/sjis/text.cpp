/*
 * Keeps working texts on the C heap, pairing calloc's zeroed memory with free.
 */
#include "sjis/text.h"

#include <cstdlib>

namespace zanfo {

void TextDeleter::operator()(char* text) const noexcept { std::free(text); }

Text AllocateText(std::size_t size) noexcept {
  return Text(static_cast<char*>(std::calloc(size, 1)));
}

}  // namespace zanfo
