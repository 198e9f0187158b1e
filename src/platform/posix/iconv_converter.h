// An open iconv conversion, closed when it goes.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <string>

namespace zanfo::posix {

class IconvConverter {
 public:
  IconvConverter(const std::string& from, const std::string& to) noexcept
      : converter_(::iconv_open(to.c_str(), from.c_str())) {}
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  ~IconvConverter() {
    if (IsOpen()) ::iconv_close(converter_);
  }

  [[nodiscard]] bool IsOpen() const noexcept { return converter_ != kNoConverter; }
  [[nodiscard]] iconv_t get() const noexcept { return converter_; }

  // iconv's answer when it stops early.
  static constexpr std::size_t kError = static_cast<std::size_t>(-1);

 private:
  // iconv_open's answer when it knows no such conversion.
  inline static const iconv_t kNoConverter = reinterpret_cast<iconv_t>(std::intptr_t{-1});

  iconv_t converter_;
};

// The name by which iconv knows a code point in four bytes of the machine's
// own order.
[[nodiscard]] const std::string& CodePointEncoding();

}  // namespace zanfo::posix
