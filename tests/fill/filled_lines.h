// Filled lines in every form of text: UTF-8, UTF-16 and the bytes of code
// page 932, fed whole and cut anywhere. Each case file instantiates
// FilledLines with a table of cases.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "core/engine/line_rules.h"
#include "support/fill_keys.h"
#include "support/unicode_quoting.h"

namespace zanfo::test {

inline constexpr LineRules kLinux{LineEnds::kLfOrCrLf, false};

// Settings that fill lines at `width` with `keys`.
UnicodeSettings Fill(int width, int keys, std::string_view quoteMark = "> ", LineRules lines = {});

struct FillCase {
  const char* what;
  UnicodeSettings settings;
  std::string text;
  std::string filled;
};

// GoogleTest would otherwise show a case as its raw bytes.
inline void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class FilledLines : public testing::TestWithParam<FillCase> {};

}  // namespace zanfo::test
