#include "platform/posix/settings_encoding.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/unicode/utf.h"

namespace zanfo::posix {

SettingsEncoding DetectSettingsEncoding(const char* path) noexcept {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
  if (!file) return SettingsEncoding::kShiftJis;
  // Room for the longest character and the next chunk, which may begin
  // with the rest of a character the last one cut.
  std::array<char, 4096 + unicode::Utf8::kMaxUnits> buffer{};
  std::size_t kept = 0;
  for (;;) {
    const std::size_t read = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file.get());
    const char* const end = buffer.data() + kept + read;
    const char* at = buffer.data();
    while (at != end) {
      const unicode::Decoded decoded = unicode::Utf8::Decode(at, end);
      if (decoded.units == 0) {
        // A character cut by the end of the chunk is read whole with the next one.
        if (read != 0 && end - at < static_cast<std::ptrdiff_t>(unicode::Utf8::kMaxUnits)) break;
        return SettingsEncoding::kShiftJis;
      }
      at += decoded.units;
    }
    if (read == 0) return at == end ? SettingsEncoding::kUtf8 : SettingsEncoding::kShiftJis;
    kept = static_cast<std::size_t>(end - at);
    std::memmove(buffer.data(), at, kept);
  }
}

}  // namespace zanfo::posix
