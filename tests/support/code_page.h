// Makes a code page active for the life of a test.
#pragma once

#include <cstdint>

#include "sjis/character_classes.h"

namespace zanfo::test {

class ScopedCodePage {
 public:
  explicit ScopedCodePage(std::uint32_t codePage, DescribeCodePage describe = nullptr)
      : previous_(detail::activeLeadBytes) {
    UseLeadBytes(LeadBytesOf(codePage, describe));
  }
  ScopedCodePage(const ScopedCodePage&) = delete;
  ScopedCodePage& operator=(const ScopedCodePage&) = delete;
  ~ScopedCodePage() { UseLeadBytes(previous_); }

 private:
  LeadByteSet previous_;
};

}  // namespace zanfo::test
