#include "platform/posix/desktop_clipboard.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/posix/child_process.h"
#include "platform/posix/recode.h"
#include "platform/posix/xsel_trace.h"
#include "core/text/valid_utf8.h"

namespace zanfo::posix {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kHandOverLimit{5};
constexpr std::chrono::milliseconds kHandOverPollInterval{10};

// The words of a line list: "text/plain\nUTF8_STRING\n".
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// What the tool said on failing, quoted; its exit code when it said nothing.
std::string Said(const ChildResult& result) {
  if (result.message.empty()) return " (exit code " + std::to_string(result.exitCode) + ")";
  return ": " + result.message;
}

bool SaysNoText(const ClipboardTool& tool, const std::string& message) {
  return std::ranges::any_of(tool.noTextMessages, [&message](const std::string& words) {
    return message.find(words) != std::string::npos;
  });
}

// One answer of the tool when asked for the clipboard or its types.
struct Answer {
  enum class Kind { kText, kNoText, kFailed, kTooLarge };

  Kind kind = Kind::kNoText;
  ChannelText text;
  // For kFailed: what went wrong, for the user.
  std::string problem;

  // Hands the answer on as the outcome of a read.
  std::optional<Outcome> Take(ChannelText& into, std::string& why) {
    switch (kind) {
      case Kind::kText: into = std::move(text); return std::nullopt;
      case Kind::kNoText: return Outcome::kNoText;
      case Kind::kTooLarge: return Outcome::kTooLarge;
      case Kind::kFailed: why = std::move(problem); return Outcome::kClipboardUnavailable;
    }
    return Outcome::kClipboardUnavailable;
  }
};

// Asks the tool, which with a trace writes it on its standard error.
Answer Ask(const ClipboardTool& tool, std::vector<std::string> command, std::size_t limit,
           XselTrace* trace = nullptr) {
  ChildRequest request{std::move(command), {}, true};
  request.outputLimit = limit;
  if (trace != nullptr) request.messageLines = [trace](std::string_view line) { trace->Read(line); };
  ChildResult result = RunChild(request);
  // After its trace, the tool says why it failed on the last line.
  if (trace != nullptr) result.message = trace->lastLine();
  if (result.outputCut) return {Answer::Kind::kTooLarge, {}, {}};
  if (!result.failure.empty()) return {Answer::Kind::kFailed, {}, request.argv.front() + " " + result.failure};
  if (result.exitCode == 0) return {Answer::Kind::kText, std::move(result.output), {}};
  if (SaysNoText(tool, result.message)) return {Answer::Kind::kNoText, {}, {}};
  return {Answer::Kind::kFailed, {}, tool.name + " could not read the clipboard" + Said(result)};
}

// Takes `bytes` as the UTF-8 text read.
std::optional<Outcome> TakeDecoded(ChannelText bytes, TextEncoding encoding, ChannelText& text) {
  if (encoding == TextEncoding::kUtf8 || (encoding == TextEncoding::kUtf8OrLatin1 && IsValidUtf8(bytes.view()))) {
    text = std::move(bytes);
    return std::nullopt;
  }
  std::optional<ChannelText> decoded = CopyToChannelText(Recode(bytes.view(), "ISO-8859-1", "UTF-8").text);
  if (!decoded) return Outcome::kOutOfMemory;
  text = std::move(*decoded);
  return std::nullopt;
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// xsel asks for UTF8_STRING, then STRING, and prints what it got: its trace
// says which type that was, and how long. A text it cannot pass on whole is
// refused: it stops at a NUL, and passes COMPOUND_TEXT on unconverted.
std::optional<Outcome> ReadTraced(const ClipboardTool& tool, std::size_t limit, ChannelText& text,
                                  std::string& problem) {
  XselTrace trace;
  Answer pasted = Ask(tool, tool.PasteCommand({}), limit, &trace);
  if (pasted.kind != Answer::Kind::kText) return pasted.Take(text, problem);
  const std::string cannot = tool.name + " cannot pass the clipboard text on whole: ";
  if (trace.toldText() && pasted.text.length != trace.length()) {
    problem = cannot + "it holds a NUL byte (xclip can)";
    return Outcome::kClipboardUnavailable;
  }
  // A tool that cannot be asked for a type answers no text with nothing.
  if (pasted.text.length == 0) return Outcome::kNoText;
  if (!trace.toldText()) return pasted.Take(text, problem);
  if (trace.type() == "COMPOUND_TEXT" && !IsAscii(pasted.text.view())) {
    problem = cannot + "it is offered only as COMPOUND_TEXT (xclip can)";
    return Outcome::kClipboardUnavailable;
  }
  return TakeDecoded(std::move(pasted.text), trace.type() == "STRING" ? TextEncoding::kLatin1 : TextEncoding::kUtf8,
                     text);
}

// The clipboard gave no UTF-8 text in the most wanted type: it may offer
// text in another, or that type with bytes that are not UTF-8, or no text.
std::optional<Outcome> ReadOffered(const ClipboardTool& tool, Answer first, std::size_t limit, ChannelText& text,
                                   std::string& problem) {
  Answer listed = Ask(tool, tool.listTypes, limit);
  if (listed.kind != Answer::Kind::kText) return listed.Take(text, problem);
  const std::vector<std::string> offered = Lines(listed.text.view());
  for (const TextType& type : tool.textTypes) {
    if (std::ranges::find(offered, type.name) == offered.end()) continue;
    Answer pasted = &type == &tool.textTypes.front() ? std::move(first) : Ask(tool, tool.PasteCommand(type.name), limit);
    if (pasted.kind == Answer::Kind::kNoText) continue;
    if (pasted.kind != Answer::Kind::kText) return pasted.Take(text, problem);
    return TakeDecoded(std::move(pasted.text), type.encoding, text);
  }
  return Outcome::kNoText;
}

}  // namespace

DesktopClipboard::DesktopClipboard(ClipboardTool tool) : tool_(std::move(tool)) {}

std::string_view DesktopClipboard::TextName() const { return "the clipboard text"; }

std::optional<Outcome> DesktopClipboard::Read(std::size_t limit, ChannelText& text, std::string& problem) {
  if (tool_.textTypes.empty()) return ReadTraced(tool_, limit, text, problem);
  Answer first = Ask(tool_, tool_.PasteCommand(tool_.textTypes.front().name), limit);
  const bool isText = first.kind == Answer::Kind::kText && IsValidUtf8(first.text.view());
  if (isText || first.kind == Answer::Kind::kFailed || first.kind == Answer::Kind::kTooLarge) {
    return first.Take(text, problem);
  }
  return ReadOffered(tool_, std::move(first), limit, text, problem);
}

bool DesktopClipboard::Write(std::string_view text, std::string& problem) {
  ChildRequest copy{tool_.copy, text, false};
  // Should zanfo be stopped meanwhile, the clipboard it leaves is whole: the
  // old one while the copy still takes the text in, else the new one.
  copy.outlivesZanfo = true;
  const ChildResult copied = RunChild(copy);
  if (!copied.failure.empty()) {
    problem = copy.argv.front() + " " + copied.failure;
    return false;
  }
  if (copied.exitCode != 0) {
    problem = tool_.name + " could not write the clipboard" + Said(copied);
    return false;
  }
  return !tool_.handsOverLate || AwaitHandOver(text, problem);
}

// Whatever runs after zanfo, a paste bound to the same key for instance,
// should find the new text: wait until the clipboard gives it.
bool DesktopClipboard::AwaitHandOver(std::string_view text, std::string& problem) {
  const Clock::time_point deadline = Clock::now() + kHandOverLimit;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    const ChildResult pasted = RunChild({tool_.PasteCommand(tool_.copiedType), {}, true, left});
    if (pasted.failure.empty() && pasted.exitCode == 0 && pasted.output.view() == text) return true;
    std::this_thread::sleep_for(kHandOverPollInterval);
  }
  problem = tool_.name + " did not take the clipboard over in time";
  return false;
}

}  // namespace zanfo::posix
