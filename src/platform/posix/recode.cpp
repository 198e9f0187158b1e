#include "platform/posix/recode.h"

#include <cerrno>

#include "platform/posix/iconv_converter.h"

namespace zanfo::posix {

bool CanRecode(const std::string& from, const std::string& to) noexcept {
  return IconvConverter(from, to).IsOpen();
}

Recoded Recode(std::string_view text, const std::string& from, const std::string& to) {
  const IconvConverter converter(from, to);
  if (!converter.IsOpen()) return {{}, 0};

  Recoded result;
  // Room for the common case at once; iconv asks for more when it needs it.
  result.text.resize(text.size() * 2 + 16);
  char* in = const_cast<char*>(text.data());  // iconv's signature; the input is only read
  std::size_t inLeft = text.size();
  std::size_t produced = 0;
  // Once the input is used up, a last call without input ends any shift state.
  bool ending = false;
  for (;;) {
    char* out = result.text.data() + produced;
    std::size_t outLeft = result.text.size() - produced;
    const std::size_t done = ending ? ::iconv(converter.get(), nullptr, nullptr, &out, &outLeft)
                                    : ::iconv(converter.get(), &in, &inLeft, &out, &outLeft);
    const int error = errno;
    produced = result.text.size() - outLeft;
    if (done == IconvConverter::kError && error == E2BIG) {
      result.text.resize(result.text.size() * 2);
    } else if (done == IconvConverter::kError) {
      result.stoppedAt = text.size() - inLeft;
      break;
    } else if (ending) {
      break;
    } else {
      ending = true;
    }
  }
  result.text.resize(produced);
  return result;
}

}  // namespace zanfo::posix
