#include "platform/posix/desktop_clipboard.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/posix/child_process.h"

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

// Runs one command of the tool; false, with the reason in `problem`, when it
// did not run to an exit.
bool Run(const ChildRequest& request, ChildResult& result, std::string& problem) {
  result = RunChild(request);
  if (result.failure.empty()) return true;
  problem = request.argv.front() + " " + result.failure;
  return false;
}

}  // namespace

DesktopClipboard::DesktopClipboard(ClipboardTool tool) : tool_(std::move(tool)) {}

std::string_view DesktopClipboard::TextName() const { return "the clipboard text"; }

std::optional<std::string> DesktopClipboard::OfferedTextType(std::string& problem) {
  if (tool_.listTypes.empty()) return std::string();
  ChildResult listed;
  // An empty clipboard makes the tools fail: that is no text, not a problem.
  if (!Run({tool_.listTypes, {}, true}, listed, problem) || listed.exitCode != 0) return std::nullopt;
  const std::vector<std::string> offered = Lines(listed.output);
  for (const std::string& type : tool_.textTypes) {
    if (std::ranges::find(offered, type) != offered.end()) return type;
  }
  return std::nullopt;
}

std::optional<Outcome> DesktopClipboard::Read(std::size_t limit, ChannelText& text, std::string& problem) {
  const std::optional<std::string> type = OfferedTextType(problem);
  if (!type) return problem.empty() ? Outcome::kNoText : Outcome::kClipboardUnavailable;
  ChildResult pasted;
  ChildRequest paste{tool_.PasteCommand(*type), {}, true};
  paste.outputLimit = limit;
  if (!Run(paste, pasted, problem)) return pasted.outputCut ? Outcome::kTooLarge : Outcome::kClipboardUnavailable;
  if (pasted.exitCode != 0) {
    problem = tool_.name + " could not read the clipboard (exit code " + std::to_string(pasted.exitCode) + ")";
    return Outcome::kClipboardUnavailable;
  }
  // Only a tool that cannot list the types gets here with no text at all.
  if (pasted.output.empty() && tool_.listTypes.empty()) return Outcome::kNoText;
  std::optional<ChannelText> copy = CopyToChannelText(pasted.output);
  if (!copy) return Outcome::kOutOfMemory;
  text = std::move(*copy);
  return std::nullopt;
}

bool DesktopClipboard::Write(std::string_view text, std::string& problem) {
  ChildResult copied;
  if (!Run({tool_.copy, text, false}, copied, problem)) return false;
  if (copied.exitCode != 0) {
    problem = tool_.name + " could not write the clipboard (exit code " + std::to_string(copied.exitCode) + ")";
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
    if (pasted.failure.empty() && pasted.exitCode == 0 && pasted.output == text) return true;
    std::this_thread::sleep_for(kHandOverPollInterval);
  }
  problem = tool_.name + " did not take the clipboard over in time";
  return false;
}

}  // namespace zanfo::posix
