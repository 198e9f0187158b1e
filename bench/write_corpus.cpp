// Writes the benchmark corpus to standard output, for timing whole programs
// on the same text: zanfo_write_corpus SIZE_IN_BYTES
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shift_jis_corpus.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zanfo_write_corpus SIZE_IN_BYTES\n", stderr);
    return 2;
  }
  const std::string text = zanfo::corpus::ShiftJisText(std::strtoull(argv[1], nullptr, 10));
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
