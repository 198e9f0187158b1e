// zanfo: the quoting run against the desktop clipboard, or as a pipe filter.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>
#include <string>

#include "platform/linux/clipboard_choice.h"
#include "platform/linux/settings_file.h"
#include "platform/posix/command_line.h"
#include "platform/posix/desktop_clipboard.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/quote_run.h"
#include "platform/posix/recode.h"
#include "platform/posix/report.h"
#include "platform/posix/stream_channel.h"
#include "core/codepage/character_classes.h"

namespace zanfo::linux_edge {

namespace {

using namespace posix;

constexpr int kUsageExit = 2;

// The code page whose character rules the run follows.
constexpr std::uint32_t kActiveCodePage = 932;

SettingsFile FindSettings() {
  return FindSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ProgramDirectory());
}

std::string DescribeSettings(const SettingsFile& settings) {
  if (settings.path) return *settings.path;
  std::string looked;
  for (const std::string& path : settings.lookedAt) looked += (looked.empty() ? "" : " or ") + path;
  return "none at " + (looked.empty() ? std::string("any place") : looked) + ", so the defaults apply";
}

void PrintHelp(std::FILE* stream) {
  std::fprintf(stream,
               "Usage: zanfo [--filter [--encoding=ENCODING | --raw]]\n"
               "Marks the text on the desktop clipboard as quoted: every line gets the quote\n"
               "mark, as the settings file says.\n"
               "\n"
               "  --filter             quote standard input to standard output instead\n"
               "  --encoding=ENCODING  encoding of input and output (default: the locale's)\n"
               "  --raw                input is a clipboard text block as it stands: code page\n"
               "                       932 with CR LF line ends; nothing is converted\n"
               "  --help               show this help and exit\n"
               "  --version            show the version and exit\n"
               "\n"
               "Settings: %s\n",
               DescribeSettings(FindSettings()).c_str());
}

// How iconv knows the code page whose characters zanfo reads and writes.
constexpr const char* kCodePage932 = "CP932";
constexpr const char* kNoCodePage932 = "iconv does not know code page 932 (CP932): glibc's gconv modules are missing";

// The desktop run tells its problems, but like every run it ends with 0.
int QuoteDesktopClipboard() {
  const ToolChoice choice = ChooseClipboardTool(
      std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), [](const std::string& program) {
        const char* path = std::getenv("PATH");
        return FindOnPath(program, path != nullptr ? path : "");
      });
  if (!choice.tool) {
    Report(choice.problem);
    return EXIT_SUCCESS;
  }
  IconvCodePage codePage(kActiveCodePage, kCodePage932);
  if (!codePage.ok()) {
    Report(kNoCodePage932);
    return EXIT_SUCCESS;
  }
  // A clipboard tool that ends early shows as an error of the write
  // instead of ending us.
  std::signal(SIGPIPE, SIG_IGN);
  DesktopClipboard clipboard(*choice.tool);
  RunRequest request;
  request.settingsPath = FindSettings().path;
  request.leaveUnchangedText = true;
  const RunReport report = QuoteChannelText(clipboard, request, codePage);
  if (report.outcome != Outcome::kQuoted) Report(report.problem);
  return EXIT_SUCCESS;
}

int Filter(const CommandLine& commandLine) {
  RunRequest request;
  request.settingsPath = FindSettings().path;
  request.raw = commandLine.raw;
  request.unixText = true;
  if (!commandLine.raw) {
    const std::string encoding = commandLine.encoding.value_or(::nl_langinfo(CODESET));
    if (!IsUtf8(encoding) && !(CanRecode(encoding, "UTF-8") && CanRecode("UTF-8", encoding))) {
      Report("unknown encoding '" + encoding + "'");
      return kUsageExit;
    }
    request.encoding = encoding;
  }
  IconvCodePage codePage(kActiveCodePage, kCodePage932);
  if (!codePage.ok()) {
    Report(kNoCodePage932);
    return EXIT_FAILURE;
  }
  // UTF-8 and the raw block stream through; another encoding is converted
  // whole, so that a text it cannot convert gives no output at all.
  RunReport report;
  if (request.raw || IsUtf8(*request.encoding)) {
    report = QuoteStream(STDIN_FILENO, STDOUT_FILENO, request, codePage);
  } else {
    StreamChannel pipe(STDIN_FILENO, STDOUT_FILENO);
    report = QuoteChannelText(pipe, request, codePage);
  }
  if (report.outcome == Outcome::kQuoted) return EXIT_SUCCESS;
  Report(report.problem);
  return EXIT_FAILURE;
}

// Runs `run`; should memory run out on the way, says so and gives `exitCode`.
template <typename Run>
int EndingOnOutOfMemory(int exitCode, Run run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    Report("out of memory");
    return exitCode;
  }
}

int Main(std::span<const char* const> arguments) {
  std::setlocale(LC_ALL, "");
  // A launcher may hand SIGCHLD down ignored, which would take the exit
  // status of every clipboard tool away.
  std::signal(SIGCHLD, SIG_DFL);

  const CommandLine commandLine = ParseCommandLine(arguments);
  switch (commandLine.action) {
    case CommandLine::Action::kHelp:
      PrintHelp(stdout);
      return EXIT_SUCCESS;
    case CommandLine::Action::kVersion:
      std::printf("zanfo %s\n", ZANFO_VERSION);
      return EXIT_SUCCESS;
    case CommandLine::Action::kUsageError:
      Report(commandLine.error);
      PrintHelp(stderr);
      return kUsageExit;
    case CommandLine::Action::kFilter:
      return EndingOnOutOfMemory(EXIT_FAILURE, [&] { return Filter(commandLine); });
    case CommandLine::Action::kQuoteClipboard:
      break;
  }
  return EndingOnOutOfMemory(EXIT_SUCCESS, QuoteDesktopClipboard);
}

}  // namespace

}  // namespace zanfo::linux_edge

int main(int argc, char** argv) {
  return zanfo::linux_edge::Main({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
}
