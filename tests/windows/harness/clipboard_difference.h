// Readable reports of clipboard contents that differ from what a case expects.
#pragma once

#include <string>

#include "clipboard.h"

namespace zanfo::wine {

// Names the formats when they differ; otherwise the first block that differs,
// with its sizes and the bytes around the first difference in hex.
std::string DescribeDifference(const ClipboardContents& expected, const ClipboardContents& actual);

// Both texts in UTF-8, and the first code unit that differs.
std::string DescribeDifference(const std::u16string& expected, const std::u16string& actual);

}  // namespace zanfo::wine
