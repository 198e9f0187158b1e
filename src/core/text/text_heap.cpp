// Working texts from the C heap.
#include <cstdlib>
#include <cstring>

#include "core/text/text.h"

namespace zanfo {

void TextDeleter::operator()(char* text) const noexcept { std::free(text); }

Text AllocateText(std::size_t size) noexcept { return Text(static_cast<char*>(std::calloc(size, 1))); }

bool ResizeText(Text& text, std::size_t kept, std::size_t size) noexcept {
  // realloc would free the buffer for a size of 0.
  void* resized = std::realloc(text.get(), size == 0 ? 1 : size);
  if (resized == nullptr) return false;
  static_cast<void>(text.release());
  text.reset(static_cast<char*>(resized));
  if (size > kept) std::memset(text.get() + kept, 0, size - kept);
  return true;
}

}  // namespace zanfo
