// Readable reports of clipboard contents that differ from what a case expects.
#pragma once

#include <string>

#include "clipboard.h"

namespace zanfo::wine {

// Names the formats when they differ; otherwise the first block that differs,
// with its sizes and the bytes around the first difference in hex.
std::string DescribeDifference(const ClipboardContents& expected, const ClipboardContents& actual);

}  // namespace zanfo::wine
