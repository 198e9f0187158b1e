// zanfo: the quoting run against the desktop clipboard, or as a pipe filter.
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "platform/linux/clipboard_choice.h"
#include "platform/linux/desktop_notice.h"
#include "platform/linux/settings_file.h"
#include "platform/posix/child_process.h"
#include "platform/posix/command_line.h"
#include "platform/posix/desktop_clipboard.h"
#include "platform/posix/iconv_code_page.h"
#include "platform/posix/quote_run.h"
#include "platform/posix/recode.h"
#include "platform/posix/report.h"
#include "platform/posix/run_settings.h"
#include "core/codepage/character_classes.h"

namespace zanfo::linux_edge {

namespace {

using namespace posix;

constexpr int kUsageExit = 2;

// The code page whose character rules the run follows.
constexpr std::uint32_t kActiveCodePage = 932;

// How iconv knows the code page whose characters zanfo reads and writes.
constexpr const char* kCodePage932 = "CP932";
constexpr const char* kNoCodePage932 = "iconv does not know code page 932 (CP932): glibc's gconv modules are missing";

// The settings, with a Shift-JIS quote mark checked against code page 932
// where iconv knows it.
RunSettings LoadSettings(IconvCodePage& codePage932) {
  RunSettings settings =
      LoadRunSettings(SettingsCandidates(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ProgramDirectory()));
  if (codePage932.ok()) LeaveOutInvalidShiftJisQuoteMark(settings, codePage932);
  return settings;
}

// Tells of the settings files passed over and the lines left out; after a
// file passed over, also where the settings come from instead.
void ReportSettings(const RunSettings& settings) {
  for (const std::string& note : settings.notes) Report(note);
  if (settings.skippedOne) Report("settings: " + DescribeSource(settings));
}

// The settings for a run, read and reported.
void TakeSettings(RunRequest& request, IconvCodePage& codePage932) {
  RunSettings settings = LoadSettings(codePage932);
  ReportSettings(settings);
  request.settings = settings.settings;
  request.quoteMarkEncoding = settings.quoteMarkEncoding;
}

void PrintHelp(std::FILE* stream, IconvCodePage& codePage932) {
  const RunSettings settings = LoadSettings(codePage932);
  std::fprintf(stream,
               "Usage: zanfo [--filter [--encoding=ENCODING | --raw]]\n"
               "Marks the text on the desktop clipboard as quoted: every line gets the quote\n"
               "mark, as the settings file says.\n"
               "\n"
               "  --filter             quote standard input to standard output instead\n"
               "  --encoding=ENCODING  encoding of input and output (default: the locale's,\n"
               "                       or UTF-8 where that is ASCII)\n"
               "  --raw                input is a clipboard text block as it stands: code page\n"
               "                       932 with CR LF line ends; nothing is converted\n"
               "  --help               show this help and exit\n"
               "  --version            show the version and exit\n"
               "\n"
               "Settings: %s\n",
               DescribeSource(settings).c_str());
  for (const std::string& note : settings.notes) std::fprintf(stream, "  %s\n", note.c_str());
}

// Like the tools of coreutils, an answer that could not be written whole is
// a failure: `zanfo --help > /dev/full` must not pass for done.
int Answered() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return EXIT_SUCCESS;
  Report(std::string("write error: ") + std::strerror(errno));
  return EXIT_FAILURE;
}

// The desktop run tells its problems, also as a desktop notification when
// nobody watches its standard error. It fails when it could not quote, so
// that `zanfo && paste` never pastes the old text; a clipboard without text
// is nothing to do.
int Told(const std::string& problem, int exitCode) {
  Report(problem);
  ShowNoticeUnlessWatched("zanfo: " + problem, std::getenv("PATH"));
  return exitCode;
}

int CouldNotQuote(const std::string& problem) { return Told(problem, EXIT_FAILURE); }

int QuoteDesktopClipboard(IconvCodePage& codePage) {
  const ToolChoice choice = ChooseClipboardTool(
      std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
      [](const std::string& program) {
        const char* path = std::getenv("PATH");
        return FindOnPath(program, path != nullptr ? path : "");
      },
      [] { return WaylandCompositorAnswers(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR")); });
  if (!choice.tool) return CouldNotQuote(choice.problem);
  if (!codePage.ok()) return CouldNotQuote(kNoCodePage932);
  // A clipboard tool that ends early shows as an error of the write
  // instead of ending us.
  std::signal(SIGPIPE, SIG_IGN);
  DesktopClipboard clipboard(*choice.tool);
  RunRequest request;
  TakeSettings(request, codePage);
  const RunReport report = QuoteChannelText(clipboard, request, codePage);
  switch (report.outcome) {
    case Outcome::kQuoted: return EXIT_SUCCESS;
    case Outcome::kNoText: return Told(report.problem, EXIT_SUCCESS);
    default: return CouldNotQuote(report.problem);
  }
}

// The locale's encoding; UTF-8 where that is ASCII, as in the C or POSIX
// locale that cron jobs, `env -i` and containers run in: ASCII would refuse
// any other text, and the desktop run reads UTF-8 there too.
std::string LocaleEncoding() {
  const std::string codeset = ::nl_langinfo(CODESET);
  for (const char* ascii : {"ANSI_X3.4-1968", "ASCII", "US-ASCII"}) {
    if (codeset == ascii) return "UTF-8";
  }
  return codeset;
}

int Filter(const CommandLine& commandLine, IconvCodePage& codePage) {
  RunRequest request;
  TakeSettings(request, codePage);
  request.raw = commandLine.raw;
  if (!commandLine.raw) {
    const std::string encoding = commandLine.encoding.value_or(LocaleEncoding());
    if (!IsUtf8(encoding) && !(CanRecode(encoding, "UTF-8") && CanRecode("UTF-8", encoding))) {
      Report("unknown encoding '" + encoding + "'");
      return kUsageExit;
    }
    request.encoding = encoding;
  }
  if (!codePage.ok()) {
    Report(kNoCodePage932);
    return EXIT_FAILURE;
  }
  const RunReport report = QuoteStream(STDIN_FILENO, STDOUT_FILENO, request, codePage);
  if (report.outcome == Outcome::kQuoted) return EXIT_SUCCESS;
  Report(report.problem);
  return EXIT_FAILURE;
}

// Runs `run`; should memory run out on the way, says so and fails.
template <typename Run>
int EndingOnOutOfMemory(Run run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    Report("out of memory");
    return EXIT_FAILURE;
  }
}

int Main(std::span<const char* const> arguments) {
  std::setlocale(LC_ALL, "");
  // A launcher may hand SIGCHLD down ignored, which would take the exit
  // status of every clipboard tool away.
  std::signal(SIGCHLD, SIG_DFL);
  // Stopped, zanfo takes the clipboard tool it waits for along.
  EndChildrenWhenStopped();

  const CommandLine commandLine = ParseCommandLine(arguments);
  IconvCodePage codePage(kActiveCodePage, kCodePage932);
  switch (commandLine.action) {
    case CommandLine::Action::kHelp:
      PrintHelp(stdout, codePage);
      return Answered();
    case CommandLine::Action::kVersion:
      std::printf("zanfo %s\n", ZANFO_VERSION);
      return Answered();
    case CommandLine::Action::kUsageError:
      Report(commandLine.error);
      PrintHelp(stderr, codePage);
      return kUsageExit;
    case CommandLine::Action::kFilter:
      return EndingOnOutOfMemory([&] { return Filter(commandLine, codePage); });
    case CommandLine::Action::kQuoteClipboard:
      break;
  }
  return EndingOnOutOfMemory([&] { return QuoteDesktopClipboard(codePage); });
}

}  // namespace

}  // namespace zanfo::linux_edge

int main(int argc, char** argv) {
  return zanfo::linux_edge::Main({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
}
