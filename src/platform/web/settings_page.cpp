/*
 * Runs the core for a caller outside C++ and leaves each answer in a string that the page object
 * owns. Quoting and reading settings both start in ReadFileBytes, which parses the file from
 * memory; the first then feeds the text to a UTF-8 engine, the second writes the values as
 * tab-separated lines with the notes after them. Conversion to Shift-JIS goes character by
 * character through the page's code page map, which the other two calls share.
 */
#include "platform/web/settings_page.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage/code_page_map.h"
#include "core/engine/engine_settings.h"
#include "core/engine/quote_mark_text.h"
#include "core/engine/unicode_engine.h"
#include "core/settings/quote_settings.h"
#include "core/unicode/utf.h"
#include "platform/posix/string_sink.h"
#include "platform/web/table_code_page.h"

struct ZanfoPage {
  // Declared before the map, which is built from it: members are initialized in this order and
  // destroyed in the reverse.
  zanfo::web::TableCodePage codePage;
  // Remembers the code page's answers from one call to the next.
  zanfo::CodePageMap map{codePage};
  std::string output;
};

namespace zanfo::web {

namespace {

using unicode::Utf8;

// The filter's text is a text file: a line end at its very end ends its
// last line.
constexpr LineRules kFilterLines{LineEnds::kLfOrCrLf, true};

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// The notes of a reading, kept for the page.
class NoteList final : public SettingsNotes {
 public:
  void Note(const SettingsNote& note) noexcept override { notes.push_back(note); }

  std::vector<SettingsNote> notes;
};

struct ReadSettings {
  QuoteSettings settings;
  SettingsFileReading reading;
  NoteList notes;
};

// Reads the bytes of a settings file as zanfo reads the file itself.
ReadSettings ReadFileBytes(std::string_view file) {
  ReadSettings read;
  // fmemopen cannot open an empty buffer, and an empty file sets nothing.
  if (file.empty()) return read;
  // The stream reads the caller's bytes in place, so they must last until it closes at the end of
  // this function. Mode "rb" does not write, which makes the const_cast harmless.
  const std::unique_ptr<std::FILE, FileCloser> stream(::fmemopen(const_cast<char*>(file.data()), file.size(), "rb"));
  if (stream) read.reading = ReadSettingsFile(read.settings, stream.get(), &read.notes);
  return read;
}

// Shift-JIS `bytes` in UTF-8; none when a byte reads as no character.
std::optional<std::string> ShiftJisToUtf8(std::string_view bytes, CodePageMap& map) {
  std::string text;
  for (const char* at = bytes.data(); at != bytes.data() + bytes.size();) {
    // The lead bytes decide how far a step goes: 82 A0 is one character of two bytes, U+3042,
    // which adds the three bytes E3 81 82 to the text.
    const CodePageChar character = CharacterAt(map.leadBytes(), at, bytes.data() + bytes.size());
    const std::optional<char32_t> c = map.Decode(character);
    if (!c) return std::nullopt;
    std::array<char, Utf8::kMaxUnits> units{};
    // Encode returns the end of what it wrote, so this appends a range, not a pointer and a count.
    text.append(units.data(), Utf8::Encode(*c, units.data()));
    at += character.length;
  }
  return text;
}

void AddField(std::string& out, std::string_view field, std::string_view value) {
  out.append(field).append("\t").append(value).append("\n");
}

// Several details come as one string, with the tabs between them already in it.
void AddNote(std::string& out, std::string_view kind, std::string_view details = {}) {
  out.append("note\t").append(kind);
  if (!details.empty()) out.append("\t").append(details);
  out.append("\n");
}

// The note on a line that sets nothing: its kind, its line, and what the
// kind needs besides.
void AddLineNote(std::string& out, const SettingsNote& note, ByteOrderMark byteOrderMark) {
  using Kind = SettingsNote::Kind;
  const std::string line = std::to_string(note.line);
  switch (note.kind) {
    case Kind::kQuoteMarkTooLong:
      AddNote(out, "quoteMarkTooLong", line + "\t" + std::to_string(MaxQuoteMarkLength(note.encoding)));
      break;
    case Kind::kQuoteMarkNotUtf8: {
      const bool utf16 = byteOrderMark == ByteOrderMark::kUtf16Le || byteOrderMark == ByteOrderMark::kUtf16Be;
      AddNote(out, "quoteMarkNotUnicode", line + (utf16 ? "\tUTF-16" : "\tUTF-8"));
      break;
    }
    case Kind::kNoValue: AddNote(out, "noValue", line); break;
    case Kind::kUnclosedValue: AddNote(out, "unclosedValue", line); break;
    case Kind::kHalfwidthOne: AddNote(out, "halfwidthOne", line); break;
    case Kind::kByteOrderMarkBeforeKey: AddNote(out, "byteOrderMarkBeforeKey", line); break;
  }
}

// The notes on what `read` left out of its file. Its notes on lines tell of
// the file only when it is read.
void AddNotes(std::string& out, const ReadSettings& read, bool quoteMarkLeftOut) {
  const SettingsFileReading& reading = read.reading;
  if (reading.result == SettingsFileReading::Result::kTooLarge) {
    AddNote(out, "tooLarge", std::to_string(kMaxSettingsFileSize));
  }
  if (reading.result != SettingsFileReading::Result::kRead) return;
  for (const SettingsNote& note : read.notes.notes) AddLineNote(out, note, reading.byteOrderMark);
  // The reading itself counts this mark as read; that it has no UTF-8 form shows only when the
  // caller converts it.
  if (quoteMarkLeftOut) AddNote(out, "quoteMarkNotShiftJis", std::to_string(reading.quoteMarkLine));
}

// Compares values, not which lines the file had: a file that spells out a default still counts as
// default. A new setting has to be compared here too, or a file that sets nothing else would be
// noted as setting nothing.
bool IsDefault(const QuoteSettings& settings) {
  const QuoteSettings defaults;
  return settings.quoteMark[0] == '\0' && settings.lineWidth == defaults.lineWidth &&
         settings.kanaFlag == defaults.kanaFlag && settings.lineBreakFlag == defaults.lineBreakFlag &&
         settings.quoteContinuationFlag == defaults.quoteContinuationFlag &&
         settings.paragraphReflowFlag == defaults.paragraphReflowFlag &&
         settings.hangingPunctuationFlag == defaults.hangingPunctuationFlag;
}

}  // namespace

}  // namespace zanfo::web

extern "C" {

ZanfoPage* zanfo_page_create() {
  auto page = std::make_unique<ZanfoPage>();
  // A page whose map failed is destroyed here; a good one belongs to the caller until
  // zanfo_page_destroy.
  return page->map.ok() ? page.release() : nullptr;
}

// Null does nothing, so the result of a failed create may be passed.
void zanfo_page_destroy(ZanfoPage* page) { delete page; }

const char* zanfo_page_output(const ZanfoPage* page) { return page->output.data(); }

std::size_t zanfo_page_output_length(const ZanfoPage* page) { return page->output.size(); }

void zanfo_page_quote(ZanfoPage* page, const char* settingsFile, std::size_t settingsLength, const char* text,
                      std::size_t textLength) {
  using namespace zanfo;
  const web::ReadSettings read = web::ReadFileBytes({settingsFile, settingsLength});
  const EngineSettings settings = DecideEngineSettings(read.settings, read.reading.quoteMarkEncoding);
  // The engine gets a view of this mark and writes to the sink, so both are declared before it and
  // outlive it.
  const QuoteMarkText<unicode::Utf8> quoteMark(settings.quoteMark, page->map);
  posix::StringSink quoted;
  const auto engine = std::make_unique<UnicodeEngine<unicode::Utf8>>(settings, quoteMark.view(), web::kFilterLines,
                                                                     page->map, quoted);
  engine->Put({text, textLength});
  engine->Finish();
  page->output = std::move(quoted.text());
}

void zanfo_page_read_settings(ZanfoPage* page, const char* file, std::size_t length) {
  using namespace zanfo;
  const web::ReadSettings read = web::ReadFileBytes({file, length});
  const QuoteSettings& settings = read.settings;
  // The mark ends at its first NUL, not at the end of its array.
  const std::string_view mark(settings.quoteMark.data());
  std::optional<std::string> quoteMark(mark);
  // Only a Shift-JIS mark needs converting. A failure leaves `quoteMark` without a value, which
  // gives an empty field below and the quoteMarkNotShiftJis note after the settings.
  if (read.reading.quoteMarkEncoding == SettingsEncoding::kShiftJis) {
    quoteMark = web::ShiftJisToUtf8(mark, page->map);
  }
  std::string& out = page->output;
  out.clear();
  web::AddField(out, "quoteMark", quoteMark.value_or(""));
  web::AddField(out, "lineWidth", std::to_string(settings.lineWidth));
  web::AddField(out, "kanaFlag", std::to_string(settings.kanaFlag));
  web::AddField(out, "lineBreakFlag", std::to_string(settings.lineBreakFlag));
  web::AddField(out, "quoteContinuationFlag", std::to_string(settings.quoteContinuationFlag));
  web::AddField(out, "paragraphReflowFlag", std::to_string(settings.paragraphReflowFlag));
  web::AddField(out, "hangingPunctuationFlag", std::to_string(settings.hangingPunctuationFlag));
  web::AddNotes(out, read, !quoteMark);
  // An empty file gets no such note, and neither does one that was not read. The note can follow
  // others: a file whose only fault is a line without a value gets both noValue and nothingSet.
  if (length != 0 && read.reading.result == SettingsFileReading::Result::kRead && web::IsDefault(settings)) {
    web::AddNote(out, "nothingSet");
  }
}

std::int32_t zanfo_page_to_shift_jis(ZanfoPage* page, const char* text, std::size_t length) {
  using namespace zanfo;
  std::string& out = page->output;
  out.clear();
  for (const char* at = text; at != text + length;) {
    const unicode::Decoded decoded = unicode::Utf8::Decode(at, text + length);
    const char32_t c = decoded.units == 0 ? unicode::kReplacementCharacter : decoded.codePoint;
    const CodePageChar character = page->map.Encode(c);
    // Malformed UTF-8 has to end the loop whatever the map gives for U+FFFD: with 0 units `at`
    // would not move. The caller then gets 65533.
    if (decoded.units == 0 || character.length == 0) {
      out.clear();
      return static_cast<std::int32_t>(c);
    }
    std::array<char, 2> storage{};
    out.append(character.Bytes(storage));
    at += decoded.units;
  }
  // No code point is negative, while 0 could be a real U+0000. For "A" and then U+1F600, the "A"
  // is dropped again and the answer is 128512.
  return -1;
}

}  // extern "C"
