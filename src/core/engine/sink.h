// Where text goes as the engine makes it: pieces of any size, in order.
//
// Every stage of the engine is a sink for the one before it, and the last
// one writes to a sink of the caller's: a clipboard block, a growing text or
// a pipe. A sink that cannot take a piece (no memory, a closed pipe) keeps
// that to itself and tells its owner afterwards; the engine goes on.
#pragma once

#include <string_view>

namespace zanfo {

template <typename Unit>
class Sink {
 public:
  virtual void Put(std::basic_string_view<Unit> piece) noexcept = 0;

 protected:
  Sink() = default;
  Sink(const Sink&) = default;
  Sink& operator=(const Sink&) = default;
  ~Sink() = default;
};

using ByteSink = Sink<char>;

}  // namespace zanfo
