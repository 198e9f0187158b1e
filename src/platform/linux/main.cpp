// zanfo: the quoting run against the desktop clipboard, or as a pipe filter.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "platform/linux/clipboard_tool.h"
#include "platform/linux/command_line.h"
#include "platform/linux/desktop_clipboard.h"
#include "platform/linux/posix_platform.h"
#include "platform/linux/recode.h"
#include "platform/linux/report.h"
#include "platform/linux/stream_channel.h"
#include "run/quote_clipboard_text.h"
#include "sjis/character_classes.h"

namespace zanfo::linux_edge {

namespace {

constexpr int kUsageExit = 2;

// The code page whose character rules the run follows.
constexpr std::uint32_t kActiveCodePage = 932;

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
               "Settings: %sZanfo.ini, in Shift-JIS.\n",
               ExecutableDirectory().c_str());
}

// The desktop run reports its problems, but like every run it ends with 0.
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
  DesktopClipboard clipboard(*choice.tool);
  Cp932Codec codec("UTF-8");
  PosixPlatform platform(clipboard, codec);
  QuoteClipboardText(platform);
  return EXIT_SUCCESS;
}

int Filter(const CommandLine& commandLine) {
  std::unique_ptr<TextCodec> codec;
  if (commandLine.raw) {
    codec = std::make_unique<RawCodec>();
  } else {
    const std::string encoding = commandLine.encoding.value_or(::nl_langinfo(CODESET));
    if (!CanRecode(encoding, std::string(kCodePage932))) {
      Report("unknown encoding '" + encoding + "'");
      return kUsageExit;
    }
    codec = std::make_unique<Cp932Codec>(encoding);
  }
  StreamChannel pipe(STDIN_FILENO, STDOUT_FILENO);
  PosixPlatform platform(pipe, *codec);
  QuoteClipboardText(platform);
  if (platform.Delivered()) return EXIT_SUCCESS;
  if (!platform.Reported()) Report("the input could not be quoted");
  return EXIT_FAILURE;
}

int Main(std::span<const char* const> arguments) {
  std::setlocale(LC_ALL, "");
  // A closed pipe shows as an error of the write instead of ending us.
  std::signal(SIGPIPE, SIG_IGN);
  UseLeadBytes(LeadBytesOf(kActiveCodePage, nullptr));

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
      return Filter(commandLine);
    case CommandLine::Action::kQuoteClipboard:
      break;
  }
  return QuoteDesktopClipboard();
}

}  // namespace

}  // namespace zanfo::linux_edge

int main(int argc, char** argv) {
  return zanfo::linux_edge::Main({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
}
