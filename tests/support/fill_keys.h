// The settings keys that fill lines, as a test case turns them on: or-ed
// together. Free of any test framework, for the Windows harness too.
#pragma once

namespace zanfo::test {

enum FillKeys {
  kRules = 1,
  kContinuation = 2,
  kBoth = kRules | kContinuation,
  kReflow = 4,
  kHanging = 8,
  kAll = kBoth | kReflow | kHanging,
};

}  // namespace zanfo::test
