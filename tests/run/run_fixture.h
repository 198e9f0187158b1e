// A run against the in-memory clipboard, with a settings file of the test's
// choosing beside the executable.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win32/quote_clipboard_text.h"
#include "support/memory_clipboard.h"
#include "support/settings_file.h"
#include "support/temp_dir.h"

namespace zanfo::test {

class RunFixture {
 public:
  RunFixture() { clipboard.SetExecutablePath((directory.path() / "Zanfo.exe").string()); }

  void WriteSettings(std::string_view contents) const { directory.Write("Zanfo.ini", contents); }
  Outcome RunOnce(std::size_t limit = kMaxTextSize) { return QuoteClipboardText(clipboard, limit); }

  TempDir directory;
  MemoryClipboard clipboard{[](const std::string& misuse) { ADD_FAILURE() << misuse; }};
};

}  // namespace zanfo::test
