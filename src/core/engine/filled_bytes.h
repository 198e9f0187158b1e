// The byte run's quoted text when lines are filled (line_filler.h): each
// character of the code page is read as the Unicode character it stands for,
// so that the line-breaking rules know it, and written back as the bytes it
// came in.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/codepage/code_page.h"
#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/sink.h"

namespace zanfo {

class FilledBytes {
 public:
  // `settings` fill lines; the text has been converted already, if the
  // settings convert. Check ok() before anything else.
  FilledBytes(CodePage& codePage, const EngineSettings& settings) noexcept;
  FilledBytes(const FilledBytes&) = delete;
  FilledBytes& operator=(const FilledBytes&) = delete;

  [[nodiscard]] bool ok() const noexcept { return map_.ok(); }

  // The length of the quoted `text`.
  [[nodiscard]] std::size_t Length(std::string_view text) noexcept;
  // Writes the quoted `text` at `out`, which has room for Length(text)
  // bytes.
  void Write(std::string_view text, char* out) noexcept;

 private:
  void Quote(std::string_view text, ByteSink& sink) noexcept;

  CodePageMap map_;
  EngineSettings settings_;
};

}  // namespace zanfo
