#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

extern char** environ;

namespace zanfo::posix {

namespace {

using Clock = std::chrono::steady_clock;

// While only the exit is left to wait for, how often to look for it.
constexpr std::chrono::milliseconds kExitPollInterval{5};
// The room the output starts with; it doubles whenever it runs out.
constexpr std::size_t kFirstOutputRoom = 64 * 1024;
// Beyond the output: its NUL, and a byte to tell output of the limit from more.
constexpr std::size_t kRoomBeyondOutput = 2;
// The most of a message on standard error that is kept.
constexpr int kMessageLimit = 512;
constexpr const char* kTooLate = "did not finish in time";
constexpr const char* kStatusLost = "ended, but its exit status was lost";
constexpr const char* kTooMuchOutput = "gave more output than zanfo takes";

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

// The child that a stop signal ends before zanfo ends; 0 while there is none.
// The signal handler reads it, so it is set and cleared only while the stop
// signals are blocked: a pid is never stale there.
std::atomic<pid_t> childToEnd{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

extern "C" void EndWithChild(int signal) {
  if (const pid_t child = childToEnd.load(); child > 0) {
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::_exit(128 + signal);
}

// Holds the stop signals back for as long as it lives.
class StopSignalsBlocked {
 public:
  StopSignalsBlocked() noexcept {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : kStopSignals) sigaddset(&stops, signal);
    ::sigprocmask(SIG_BLOCK, &stops, &previous_);
  }
  StopSignalsBlocked(const StopSignalsBlocked&) = delete;
  StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;
  ~StopSignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_{};
};

// waitpid, and once the child is reaped, no stop signal is to end it.
pid_t Reap(pid_t pid, int& status, int options) noexcept {
  const StopSignalsBlocked blocked;
  const pid_t waited = ::waitpid(pid, &status, options);
  if (waited == pid) childToEnd.store(0);
  return waited;
}

std::string Failure(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

ChildResult Failed(std::string failure) {
  ChildResult result;
  result.failure = std::move(failure);
  return result;
}

class Descriptor {
 public:
  Descriptor() noexcept = default;
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() { Close(); }

  [[nodiscard]] int get() const noexcept { return fd_; }
  [[nodiscard]] bool IsOpen() const noexcept { return fd_ >= 0; }
  void Close() noexcept {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Descriptor read;
  Descriptor write;
};

// Both ends close on exec: the child gets only the end that is dup'ed onto
// its standard descriptors. zanfo starts its children from one thread, so no
// other child can be started between pipe() and fcntl().
std::optional<Pipe> MakePipe() noexcept {
  std::array<int, 2> fds{};
  if (::pipe(fds.data()) != 0) return std::nullopt;
  Pipe pipe{Descriptor(fds[0]), Descriptor(fds[1])};
  if (::fcntl(fds[0], F_SETFD, FD_CLOEXEC) != 0 || ::fcntl(fds[1], F_SETFD, FD_CLOEXEC) != 0) return std::nullopt;
  return pipe;
}

void MakeNonBlocking(const Descriptor& descriptor) noexcept {
  ::fcntl(descriptor.get(), F_SETFL, ::fcntl(descriptor.get(), F_GETFL) | O_NONBLOCK);
}

class SpawnActions {
 public:
  SpawnActions() noexcept { ::posix_spawn_file_actions_init(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() noexcept { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

class SpawnAttributes {
 public:
  // We ignore SIGPIPE to learn of a closed pipe from write(); the child gets
  // the default back, and no signal blocked.
  SpawnAttributes() noexcept {
    ::posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    ::posix_spawnattr_setsigmask(&attributes_, &unblocked);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  posix_spawnattr_t* get() noexcept { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

// Where a child's standard error goes: an unnamed file, which a process the
// child leaves behind may hold open as long as it likes.
struct MessageFile {
  struct Closer {
    void operator()(std::FILE* stream) const noexcept { std::fclose(stream); }
  };
  std::unique_ptr<std::FILE, Closer> file{std::tmpfile()};

  // The first line written to it, without its line end.
  [[nodiscard]] std::string FirstLine() const {
    if (!file) return {};
    std::rewind(file.get());
    std::array<char, kMessageLimit> line{};
    if (std::fgets(line.data(), static_cast<int>(line.size()), file.get()) == nullptr) return {};
    const std::string_view first(line.data());
    return std::string(first.substr(0, first.find('\n')));
  }

  // Hands each line written to it to `use`, without its line end.
  void EachLine(const std::function<void(std::string_view)>& use) const {
    if (!file) return;
    std::rewind(file.get());
    char* line = nullptr;
    std::size_t room = 0;
    for (ssize_t length; (length = ::getline(&line, &room, file.get())) > 0;) {
      const std::string_view read(line, static_cast<std::size_t>(length));
      use(read.substr(0, read.find('\n')));
    }
    std::free(line);
  }
};

// A clipboard helper may fork a process that stays behind to serve the
// selection. Whatever of ours it inherits stays open as long as it lives, so
// it gets nothing but its input pipe, its message file, and /dev/null for the
// rest.
int Spawn(const ChildRequest& request, const Pipe& input, const Pipe* output, const MessageFile& messages,
          pid_t& pid) {
  SpawnActions actions;
  ::posix_spawn_file_actions_adddup2(actions.get(), input.read.get(), STDIN_FILENO);
  if (output != nullptr) {
    ::posix_spawn_file_actions_adddup2(actions.get(), output->write.get(), STDOUT_FILENO);
  } else {
    ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (messages.file) {
    ::posix_spawn_file_actions_adddup2(actions.get(), ::fileno(messages.file.get()), STDERR_FILENO);
  } else {
    ::posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // Descriptors zanfo was started with may lack FD_CLOEXEC. glibc and the
  // BSDs close them with this; macOS would set POSIX_SPAWN_CLOEXEC_DEFAULT.
  ::posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);

  std::vector<char*> argv;
  for (const std::string& argument : request.argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  SpawnAttributes attributes;
  // No stop signal may come between the child's start and its pid in
  // childToEnd.
  const StopSignalsBlocked blocked;
  const int error = ::posix_spawn(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ);
  if (error == 0) childToEnd.store(pid);
  return error;
}

// The child's side of one run: feeds the input and drains the output until
// both pipes are done with, then waits for the exit.
class ChildExchange {
 public:
  ChildExchange(pid_t pid, Descriptor input, Descriptor output, const ChildRequest& request,
                Clock::time_point deadline) noexcept
      : pid_(pid), input_(std::move(input)), output_(std::move(output)), pending_(request.input),
        outputLimit_(request.outputLimit),
        largestRoom_(outputLimit_ > SIZE_MAX - kRoomBeyondOutput ? SIZE_MAX : outputLimit_ + kRoomBeyondOutput),
        outlivesZanfo_(request.outlivesZanfo), deadline_(deadline) {
    if (pending_.empty()) InputWhole();
    if (input_.IsOpen()) MakeNonBlocking(input_);
    if (output_.IsOpen()) MakeNonBlocking(output_);
  }

  ChildResult Finish() {
    ChildResult result;
    const bool inTime = Exchange(result.output);
    result.outputCut = result.output.length > outputLimit_;
    if (!inTime) return Abandon(std::move(result), kTooLate);
    if (!failure_.empty()) return Abandon(std::move(result), failure_);
    int status = 0;
    switch (AwaitExit(status)) {
      case Exit::kTimedOut: return Abandon(std::move(result), kTooLate);
      // Whoever waited for the child in our place took its status: it may
      // have gone fine, but nobody can tell, and its pid may already be
      // another process's.
      case Exit::kLost: result.failure = kStatusLost; return result;
      case Exit::kExited: break;
    }
    if (WIFEXITED(status)) {
      result.exitCode = WEXITSTATUS(status);
    } else {
      result.failure = std::string("was ended by signal ") + ::strsignal(WTERMSIG(status));
    }
    return result;
  }

 private:
  [[nodiscard]] int MillisecondsLeft() const noexcept {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }

  // False when the time ran out first.
  bool Exchange(ChannelText& output) {
    while (failure_.empty() && (input_.IsOpen() || output_.IsOpen())) {
      std::array<pollfd, 2> watched{};
      nfds_t count = 0;
      if (input_.IsOpen()) watched[count++] = {input_.get(), POLLOUT, 0};
      if (output_.IsOpen()) watched[count++] = {output_.get(), POLLIN, 0};
      const int timeLeft = MillisecondsLeft();
      if (timeLeft == 0) return false;
      const int ready = ::poll(watched.data(), count, timeLeft);
      if (ready < 0 && errno != EINTR) failure_ = Failure("poll", errno);
      if (ready <= 0) continue;
      for (nfds_t i = 0; i < count; ++i) {
        if (watched[i].revents == 0) continue;
        if (watched[i].fd == input_.get()) Feed();
        else Drain(output);
      }
    }
    return true;
  }

  void Feed() noexcept {
    const ssize_t written = ::write(input_.get(), pending_.data(), pending_.size());
    if (written < 0) {
      // A child that exits without reading all of its input is its own
      // business; its exit code tells whether that went wrong.
      if (errno != EAGAIN && errno != EINTR) input_.Close();
      return;
    }
    pending_.remove_prefix(static_cast<std::size_t>(written));
    if (pending_.empty()) InputWhole();
  }

  // A child that is to outlive zanfo may from now on: it has all of its
  // input. Until then a stop ends it, as a copying tool whose input ends
  // early would take the clipboard with the part it got.
  void InputWhole() noexcept {
    input_.Close();
    if (!outlivesZanfo_) return;
    const StopSignalsBlocked blocked;
    if (childToEnd.load() == pid_) childToEnd.store(0);
  }

  // Reads straight into the output's buffer, whose room doubles up to the
  // limit and a byte: output over the limit never takes more memory than that.
  void Drain(ChannelText& output) {
    if (outputRoom_ - output.length < kRoomBeyondOutput) {
      const std::size_t room = std::min(outputRoom_ == 0 ? kFirstOutputRoom : outputRoom_ * 2, largestRoom_);
      if (!ResizeText(output.bytes, output.length, room)) {
        failure_ = Failure("reading its output", ENOMEM);
        return;
      }
      outputRoom_ = room;
    }
    const ssize_t got = ::read(output_.get(), output.bytes.get() + output.length, outputRoom_ - output.length - 1);
    if (got > 0) {
      output.length += static_cast<std::size_t>(got);
      if (output.length > outputLimit_) failure_ = kTooMuchOutput;
    } else if (got == 0) {
      output_.Close();
    } else if (errno != EAGAIN && errno != EINTR) {
      failure_ = Failure("reading its output", errno);
    }
  }

  enum class Exit { kExited, kTimedOut, kLost };

  Exit AwaitExit(int& status) noexcept {
    for (;;) {
      const pid_t waited = Reap(pid_, status, WNOHANG);
      if (waited == pid_) return Exit::kExited;
      if (waited < 0 && errno != EINTR) return Exit::kLost;
      if (MillisecondsLeft() == 0) return Exit::kTimedOut;
      ::poll(nullptr, 0, static_cast<int>(kExitPollInterval.count()));
    }
  }

  // Ends a child that has not been waited for. Until it is, its pid stays
  // its own, even after it exited.
  ChildResult Abandon(ChildResult result, std::string why) noexcept {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (Reap(pid_, status, 0) < 0 && errno == EINTR) {
    }
    result.failure = std::move(why);
    return result;
  }

  pid_t pid_;
  Descriptor input_;
  Descriptor output_;
  std::string_view pending_;
  std::size_t outputLimit_;
  std::size_t largestRoom_;
  std::size_t outputRoom_ = 0;
  bool outlivesZanfo_;
  Clock::time_point deadline_;
  std::string failure_;
};

}  // namespace

ChildResult RunChild(const ChildRequest& request) {
  const Clock::time_point deadline = Clock::now() + request.timeLimit;
  std::optional<Pipe> input = MakePipe();
  std::optional<Pipe> output = request.captureOutput ? MakePipe() : Pipe{};
  if (!input || !output) return Failed(Failure("pipe", errno));

  const MessageFile messages;
  pid_t pid = 0;
  const int error = Spawn(request, *input, request.captureOutput ? &*output : nullptr, messages, pid);
  if (error != 0) return Failed(Failure("cannot be started", error));
  input->read.Close();
  output->write.Close();
  ChildExchange exchange(pid, std::move(input->write), std::move(output->read), request, deadline);
  ChildResult result = exchange.Finish();
  result.message = messages.FirstLine();
  if (request.messageLines) messages.EachLine(request.messageLines);
  return result;
}

void EndChildrenWhenStopped() noexcept {
  struct sigaction action {};
  action.sa_handler = EndWithChild;
  sigemptyset(&action.sa_mask);
  for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kStopSignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
      ::sigaction(signal, &action, nullptr);
    }
  }
}

}  // namespace zanfo::posix
