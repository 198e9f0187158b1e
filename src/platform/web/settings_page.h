// The settings page's way into the core: a small C interface that its
// JavaScript calls in WebAssembly. Texts cross it as UTF-8 bytes with their
// lengths; each call leaves its answer in the page's output, which stays
// valid until the next call.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct ZanfoPage;

// Null when there is no memory for the code page's tables.
ZanfoPage* zanfo_page_create();
void zanfo_page_destroy(ZanfoPage* page);

const char* zanfo_page_output(const ZanfoPage* page);
std::size_t zanfo_page_output_length(const ZanfoPage* page);

// Quotes `text` as `zanfo --filter` does in a UTF-8 locale, with the
// settings that `settingsFile` gives when zanfo reads it: the page shows
// exactly what the file it saves will do.
void zanfo_page_quote(ZanfoPage* page, const char* settingsFile, std::size_t settingsLength, const char* text,
                      std::size_t textLength);

// Reads a settings file, in any encoding zanfo on Linux reads, as it reads
// it. The output holds a line for each setting, its field and its value with
// a tab between ("lineWidth\t72"; the quote mark in UTF-8), then a line for
// each thing not read, "note\t" and its kind, with details after more tabs:
//   note\ttooLarge\t<most bytes>
//   note\tquoteMarkTooLong\t<line>\t<most bytes>
//   note\tquoteMarkNotUnicode\t<line>\t<UTF-8 or UTF-16>
//   note\tquoteMarkNotShiftJis\t<line>
//   note\tnoValue\t<line>              (no "=" and value in double quotes)
//   note\tunclosedValue\t<line>        (no closing double quote)
//   note\thalfwidthOne\t<line>         (１行桁数 with a half-width 1)
//   note\tbyteOrderMarkBeforeKey\t<line>
//   note\tnothingSet                    (the file sets no value but defaults)
void zanfo_page_read_settings(ZanfoPage* page, const char* file, std::size_t length);

// Converts UTF-8 `text` into code page 932, for the Windows program's
// settings file. Gives -1 when all of it converts; otherwise the first
// character that code page 932 cannot hold, and the output is empty.
std::int32_t zanfo_page_to_shift_jis(ZanfoPage* page, const char* text, std::size_t length);

}  // extern "C"
