// Makes a code page active for the life of a test.
#pragma once

#include <cstdint>

#include "core/codepage/character_classes.h"

namespace zanfo::test {

class ScopedCodePage {
 public:
  explicit ScopedCodePage(std::uint32_t codePage, DescribeCodePage describe = nullptr)
      : inUse_(LeadBytesOf(codePage, describe)) {}

 private:
  LeadBytesInUse inUse_;
};

}  // namespace zanfo::test
