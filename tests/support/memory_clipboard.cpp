/*
 * Plays the clipboard, global memory and two file calls in memory. Each recorded call goes through
 * Called, which counts it, may run a planned action, and says whether it must fail before the call
 * touches a block. `blocks_` owns the blocks and `held_` only points to them by format, so whoever
 * releases a held block must also replace or clear its entry. A handle is the address of a Block
 * and dies when that block is freed, replaced or reallocated. The run is expected to make a
 * window, open, work, close, and hand over or free what it allocated; Expect reports departures.
 */
#include "support/memory_clipboard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/unicode/utf.h"

namespace zanfo::test {

namespace {

constexpr std::uint32_t kFirstRegisteredFormat = 0xC000;

// Converts from one Unicode form to the other, as paths cross between the
// run's UTF-16 and the test system's UTF-8.
template <typename From, typename To>
std::basic_string<typename To::Unit> Convert(std::basic_string_view<typename From::Unit> text) {
  std::basic_string<typename To::Unit> converted;
  // Decoding zero units marks a malformed sequence. One unit is then skipped and U+FFFD written,
  // so the loop moves on: the bytes 61 FF 62 become "a", U+FFFD, "b".
  for (const auto* at = text.data(); at < text.data() + text.size();) {
    const unicode::Decoded decoded = From::Decode(at, text.data() + text.size());
    std::array<typename To::Unit, To::kMaxUnits> units{};
    const bool valid = decoded.units != 0;
    converted.append(units.data(), To::Encode(valid ? decoded.codePoint : unicode::kReplacementCharacter,
                                              units.data()));
    at += valid ? decoded.units : 1;
  }
  return converted;
}

}  // namespace

// The checks wait until the end because a block may change hands up to then. A destructor is
// noexcept, so a report that throws from here ends the program.
MemoryClipboard::~MemoryClipboard() {
  Expect(!open_, "the clipboard was left open");
  Expect(BlocksHeldByRun() == 0, "a block allocated by the run was never freed");
}

// Acts as another program: it needs no open clipboard and leaves no record in `calls_`. The new
// block starts out owned by the clipboard, so BlocksHeldByRun skips it. A handle the run got
// earlier for this format dies with the old block.
void MemoryClipboard::Put(ClipboardFormat format, std::string_view bytes) {
  if (const auto held = held_.find(format); held != held_.end()) Release(held->second);
  blocks_.push_back(std::make_unique<Block>(Block{std::vector<char>(bytes.begin(), bytes.end()), 0, true}));
  held_[format] = blocks_.back().get();
  ++sequence_;
}

// The block is the number's four bytes in the machine's own order: 0x0411 is 11 04 00 00 on a
// little-endian one.
void MemoryClipboard::PutLocale(std::uint32_t locale) {
  Put(ClipboardFormat::kLocale, {reinterpret_cast<const char*>(&locale), sizeof locale});
}

void MemoryClipboard::Clear() {
  for (const auto& [format, block] : held_) Release(block);
  held_.clear();
  ++sequence_;
}

// A code page is built on the first request for its number and reused afterwards. Map nodes stay
// put as others are added, so the reference lasts as long as this object. 932 is opened as
// "CP932".
posix::IconvCodePage& MemoryClipboard::CodePageNumbered(std::uint32_t number) {
  const std::string name = number == kUtf8CodePage ? "UTF-8" : "CP" + std::to_string(number);
  return codePages_.try_emplace(number, number, name).first->second;
}

CodePage& MemoryClipboard::LocaleCodePage(std::uint32_t locale) {
  static const std::map<std::uint32_t, std::uint32_t> kAnsiCodePages = {
      {0x0409, 1252}, {0x0411, 932}, {0x0804, 936}, {0x0439, 0}};
  // A locale missing from the table and one listed with 0 both fall back to the system's code
  // page: 0x0439 gives 932 by default, while 0x0409 gives 1252.
  const auto found = kAnsiCodePages.find(locale);
  const std::uint32_t number = found == kAnsiCodePages.end() ? 0 : found->second;
  return number == 0 ? SystemCodePage() : CodePageNumbered(number);
}

// No terminator is added; a test that wants one includes it in `block`.
void MemoryClipboard::PutUnicodeText(std::u16string_view block) {
  Put(ClipboardFormat::kUnicodeText, {reinterpret_cast<const char*>(block.data()), block.size() * sizeof(char16_t)});
}

// A name registered again gets its first number back. Names are compared exactly, case included,
// and the third new name gets 0xC002.
ClipboardFormat MemoryClipboard::Register(const std::string& name) {
  auto found = std::find(registered_.begin(), registered_.end(), name);
  if (found == registered_.end()) found = registered_.insert(registered_.end(), name);
  return static_cast<ClipboardFormat>(kFirstRegisteredFormat + (found - registered_.begin()));
}

// One failure plan is kept, so a second call replaces the first. The name must match the recorded
// one, format included, as in "GetClipboardData(CF_TEXT)", and occurrences count from the object's
// creation, not from here.
void MemoryClipboard::FailOn(std::string_view operation, int occurrence, int times) {
  failingOperation_ = operation;
  failingOccurrence_ = occurrence;
  failingTimes_ = times;
}

void MemoryClipboard::BeforeCall(std::string_view operation, int occurrence, std::function<void()> action) {
  actionOperation_ = operation;
  actionOccurrence_ = occurrence;
  action_ = std::move(action);
}

std::optional<std::string> MemoryClipboard::BlockIn(ClipboardFormat format) const {
  const auto held = held_.find(format);
  if (held == held_.end()) return std::nullopt;
  return std::string(held->second->bytes.begin(), held->second->bytes.end());
}

std::optional<std::u16string> MemoryClipboard::UnicodeTextBlock() const {
  const std::optional<std::string> bytes = BlockIn(ClipboardFormat::kUnicodeText);
  if (!bytes) return std::nullopt;
  // Copying avoids reading char storage through a char16_t pointer. An odd last byte is dropped: 5
  // bytes give 2 units.
  std::u16string units(bytes->size() / sizeof(char16_t), u'\0');
  std::memcpy(units.data(), bytes->data(), units.size() * sizeof(char16_t));
  return units;
}

// Unlike Register, this only looks the name up, so asking about an unknown one does not use up a
// number.
std::optional<std::string> MemoryClipboard::RegisteredBlock(const std::string& name) const {
  const auto found = std::find(registered_.begin(), registered_.end(), name);
  if (found == registered_.end()) return std::nullopt;
  return BlockIn(static_cast<ClipboardFormat>(kFirstRegisteredFormat + (found - registered_.begin())));
}

// A block counts from GlobalAlloc until it is freed or SetClipboardData succeeds with it; moving
// it with GlobalReAlloc leaves the count unchanged.
std::size_t MemoryClipboard::BlocksHeldByRun() const {
  return static_cast<std::size_t>(std::count_if(blocks_.begin(), blocks_.end(),
                                                [](const auto& block) { return !block->ownedByClipboard; }));
}

std::string MemoryClipboard::NameOf(ClipboardFormat format) const {
  if (format == ClipboardFormat::kText) return "CF_TEXT";
  if (format == ClipboardFormat::kUnicodeText) return "CF_UNICODETEXT";
  if (format == kPicture) return "CF_DIB";
  if (format == ClipboardFormat::kLocale) return "CF_LOCALE";
  // For a number below 0xC000 the unsigned subtraction wraps to a huge index, so one comparison
  // rejects both ends: 0xC001 gives index 1, while 2 becomes "format 2".
  const auto index = static_cast<std::size_t>(format) - kFirstRegisteredFormat;
  return index < registered_.size() ? registered_[index] : "format " + std::to_string(static_cast<int>(format));
}

// The format is part of the name, so calls for different formats are counted, and fail,
// separately.
bool MemoryClipboard::Called(std::string_view operation, ClipboardFormat format) {
  return Called(std::string(operation) + "(" + NameOf(format) + ")");
}

bool MemoryClipboard::Called(std::string_view operation) {
  // Counts start at 1, so the default occurrence of 0 never matches. The action runs before the
  // call is recorded and before the caller looks at the clipboard, so the call already sees what
  // the action changed.
  const int count = ++callCounts_[std::string(operation)];
  if (operation == actionOperation_ && count == actionOccurrence_) action_();
  calls_.emplace_back(operation);
  // With occurrence 2 and times 3, calls 2, 3 and 4 fail. Callers that return nothing ignore the
  // answer and carry on.
  return operation == failingOperation_ && count >= failingOccurrence_ &&
         count < failingOccurrence_ + failingTimes_;
}

// Only addresses are compared and `handle` is never followed, so even one whose block is gone can
// be checked. Null matches no block and is reported too.
MemoryClipboard::Block* MemoryClipboard::Find(MemoryBlock handle, std::string_view operation) {
  const auto found = std::find_if(blocks_.begin(), blocks_.end(),
                                  [handle](const auto& block) { return block.get() == handle; });
  if (found != blocks_.end()) return found->get();
  Expect(false, std::string(operation) + " on a block that does not exist");
  return nullptr;
}

// Destroys the block but leaves `held_` alone; callers drop or overwrite the entry themselves.
void MemoryClipboard::Release(Block* block) {
  std::erase_if(blocks_, [block](const auto& owned) { return owned.get() == block; });
}

void MemoryClipboard::ExpectOpen(std::string_view operation) const {
  Expect(open_, std::string(operation) + " while the clipboard is closed");
}

// Only reports: unless `report_` throws or stops the program, the call goes on.
void MemoryClipboard::Expect(bool holds, std::string_view misuse) const {
  if (!holds) report_(std::string(misuse));
}

bool MemoryClipboard::IsClipboardFormatAvailable(ClipboardFormat format) {
  if (Called("IsClipboardFormatAvailable", format)) return false;
  if (format == ClipboardFormat::kText || format == ClipboardFormat::kUnicodeText) {
    // GetClipboardData looks for the exact format instead: with CF_TEXT alone held, CF_UNICODETEXT
    // is available here but null there.
    return held_.contains(ClipboardFormat::kText) || held_.contains(ClipboardFormat::kUnicodeText);
  }
  return held_.contains(format);
}

ClipboardFormat MemoryClipboard::RegisterClipboardFormatA(const char* name) {
  if (Called("RegisterClipboardFormatA(" + std::string(name) + ")")) return ClipboardFormat::kNone;
  return Register(name);
}

bool MemoryClipboard::CreateClipboardWindow() {
  if (Called("CreateClipboardWindow")) return false;
  window_ = true;
  return true;
}

// Without a window of the program's own, the clipboard would have no owner
// once emptied, and refuse every block.
bool MemoryClipboard::OpenClipboard() {
  if (Called("OpenClipboard")) return false;
  Expect(window_, "OpenClipboard without a window");
  Expect(!open_, "OpenClipboard while the clipboard is open");
  open_ = true;
  return true;
}

// Hands out the clipboard's own block, not a copy. The run may lock and read it but must not free
// it.
MemoryBlock MemoryClipboard::GetClipboardData(ClipboardFormat format) {
  ExpectOpen("GetClipboardData");
  if (Called("GetClipboardData", format)) return nullptr;
  const auto held = held_.find(format);
  return held == held_.end() ? nullptr : held->second;
}

bool MemoryClipboard::EmptyClipboard() {
  ExpectOpen("EmptyClipboard");
  if (Called("EmptyClipboard")) return false;
  for (const auto& [format, block] : held_) Release(block);
  held_.clear();
  ++sequence_;
  return true;
}

// Ownership passes only on success; after a failure the run still has to free the block.
bool MemoryClipboard::SetClipboardData(ClipboardFormat format, MemoryBlock handle) {
  ExpectOpen("SetClipboardData");
  if (Called("SetClipboardData", format)) return false;
  Block* block = Find(handle, "SetClipboardData");
  if (block == nullptr) return false;
  Expect(!block->ownedByClipboard, "SetClipboardData with a block the clipboard owns");
  // The comparison keeps a block set again in its own format from being destroyed just before it
  // is stored.
  if (const auto held = held_.find(format); held != held_.end() && held->second != block) Release(held->second);
  block->ownedByClipboard = true;
  held_[format] = block;
  ++sequence_;
  return true;
}

void MemoryClipboard::CloseClipboard() {
  ExpectOpen("CloseClipboard");
  Called("CloseClipboard");
  open_ = false;
}

// Put, Clear, EmptyClipboard and SetClipboardData each add one, so two equal readings mean that
// none of them changed the clipboard in between.
std::uint32_t MemoryClipboard::GetClipboardSequenceNumber() {
  Called("GetClipboardSequenceNumber");
  return sequence_;
}

// No time passes; the delay shows only in the record, as "Sleep(50)".
void MemoryClipboard::Sleep(std::uint32_t milliseconds) { Called("Sleep(" + std::to_string(milliseconds) + ")"); }

MemoryBlock MemoryClipboard::GlobalAlloc(std::size_t size) {
  if (Called("GlobalAlloc")) return nullptr;
  blocks_.push_back(std::make_unique<Block>(Block{std::vector<char>(size, '\0'), 0, false}));
  return blocks_.back().get();
}

// The block always moves, so that a pointer into its old place shows.
MemoryBlock MemoryClipboard::GlobalReAlloc(MemoryBlock handle, std::size_t size) {
  if (Called("GlobalReAlloc")) return nullptr;
  Block* block = Find(handle, "GlobalReAlloc");
  if (block == nullptr) return nullptr;
  Expect(!block->ownedByClipboard, "GlobalReAlloc on a block the clipboard owns");
  // The copy is made and stored while the old block still lives, so the two addresses must differ.
  // Locks carry over and added bytes are zero. A planned failure returns earlier and leaves the
  // old handle valid.
  std::vector<char> bytes(block->bytes);
  bytes.resize(size, '\0');
  blocks_.push_back(std::make_unique<Block>(Block{std::move(bytes), block->locks, false}));
  Release(block);
  return blocks_.back().get();
}

void* MemoryClipboard::GlobalLock(MemoryBlock handle) {
  if (Called("GlobalLock")) return nullptr;
  Block* block = Find(handle, "GlobalLock");
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

void MemoryClipboard::GlobalUnlock(MemoryBlock handle) {
  Called("GlobalUnlock");
  if (Block* block = Find(handle, "GlobalUnlock")) {
    Expect(block->locks > 0, "GlobalUnlock on a block that is not locked");
    --block->locks;
  }
}

// 0 stands for a failed call, an unknown handle or an empty block alike.
std::size_t MemoryClipboard::GlobalSize(MemoryBlock handle) {
  if (Called("GlobalSize")) return 0;
  const Block* block = Find(handle, "GlobalSize");
  return block == nullptr ? 0 : block->bytes.size();
}

void MemoryClipboard::GlobalFree(MemoryBlock handle) {
  Called("GlobalFree");
  if (Block* block = Find(handle, "GlobalFree")) {
    Expect(!block->ownedByClipboard, "GlobalFree on a block the clipboard owns");
    Release(block);
  }
}

// Copies as much of the path as fits with a terminator, and gives its
// length, or `size` when it was cut short.
std::uint32_t MemoryClipboard::GetModuleFileNameW(char16_t* buffer, std::uint32_t size) {
  // Turning away size 0 here keeps `size - 1` below from wrapping.
  if (Called("GetModuleFileNameW") || size == 0) return 0;
  const std::u16string path = Convert<unicode::Utf8, unicode::Utf16>(executablePath_);
  const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
  std::copy_n(path.data(), copied, buffer);
  buffer[copied] = u'\0';
  // A path of 10 units returns 10 with a size of 11; with a size of 10, 9 are copied and the
  // result equals `size`.
  return copied < path.size() ? size : static_cast<std::uint32_t>(copied);
}

// `path` must end in a null unit. The caller closes the file, and gets null when it cannot be
// opened.
std::FILE* MemoryClipboard::OpenForReading(const char16_t* path) {
  if (Called("OpenForReading")) return nullptr;
  return std::fopen(Convert<unicode::Utf16, unicode::Utf8>(path).c_str(), "rb");
}

}  // namespace zanfo::test
