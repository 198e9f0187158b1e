// Working texts from the C heap.
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <cstring>

#include "core/text/text.h"

namespace zanfo {

void TextDeleter::operator()(char* text) const noexcept { std::free(text); }

// No object may be larger than the difference of two pointers can say: such
// a size is refused before the heap is asked.
Text AllocateText(std::size_t size) noexcept {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max())) return {};
  return Text(static_cast<char*>(std::calloc(size, 1)));
}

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
