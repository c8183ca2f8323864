#include "print/printer.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/error_trap.h"
#include "platform/write_signals.h"
#include "print/pdf_destination.h"

extern char** environ;

namespace ventaro {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kDefaultPrinterFile = "VENTARO.PRN";

[[noreturn]] void PrinterFault(const std::string& what) {
  throw TrapError(trap::kPrinterTimeout, "printer: " + what);
}

std::string Seconds(milliseconds timeout) {
  const long long ms = timeout.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) text += "." + std::to_string(ms % 1000 / 100);
  return text + " s";
}

enum class WriteOutcome { kDone, kFailed, kTimedOut };

// Waits until fd takes bytes, at most timeout. False on time-out.
bool WaitWritable(int fd, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, INT_MAX)));
    if (ready > 0) return true;  // writable, or an error the write will report
    if (ready == 0) return false;
    if (errno != EINTR) return true;
  }
}

// Writes every byte, waiting at most timeout whenever the destination takes
// nothing. A descriptor of our own is non-blocking and waited on when it is
// full; one we share (standard output) stays blocking, so it is waited on
// first and given at most PIPE_BUF bytes, which a pipe takes at once.
WriteOutcome WriteBounded(int fd, std::string_view bytes, milliseconds timeout, bool shared, int& error) {
  while (!bytes.empty()) {
    if (shared && !WaitWritable(fd, timeout)) return WriteOutcome::kTimedOut;
    const std::size_t want = shared ? std::min<std::size_t>(bytes.size(), PIPE_BUF) : bytes.size();
    const ssize_t n = ::write(fd, bytes.data(), want);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitWritable(fd, timeout)) return WriteOutcome::kTimedOut;
        continue;
      }
      error = errno;
      return WriteOutcome::kFailed;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return WriteOutcome::kDone;
}

// A file the lines are appended to; opened at once so a bad path is reported
// before anything is printed. Opened without blocking, so that a FIFO or a
// device that does not answer cannot hang the program: a FIFO without a
// reader is retried until the time-out.
class FileDestination : public PrinterDestination {
 public:
  FileDestination(const std::string& path, const PrinterOptions& options) : path_(path), timeout_(options.timeout) {
    const auto deadline = Clock::now() + timeout_;
    for (;;) {
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
      if (fd_ >= 0) break;
      if (errno == EINTR) continue;
      if (errno != ENXIO) PrinterFault("cannot open " + path + ": " + std::strerror(errno));
      if (Clock::now() >= deadline) PrinterFault(path + " has no reader after " + Seconds(timeout_));
      std::this_thread::sleep_for(milliseconds(20));
    }
  }
  ~FileDestination() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Write(std::string_view bytes) override {
    int error = 0;
    switch (WriteBounded(fd_, bytes, timeout_, false, error)) {
      case WriteOutcome::kDone: return;
      case WriteOutcome::kFailed: PrinterFault("cannot write " + path_ + ": " + std::strerror(error));
      case WriteOutcome::kTimedOut: PrinterFault(path_ + " took nothing for " + Seconds(timeout_));
    }
  }
  void Flush() override {}

 private:
  std::string path_;
  milliseconds timeout_;
  int fd_ = -1;
};

class StandardOutputDestination : public PrinterDestination {
 public:
  explicit StandardOutputDestination(const PrinterOptions& options) : timeout_(options.timeout) {}
  void Write(std::string_view bytes) override {
    int error = 0;
    switch (WriteBounded(STDOUT_FILENO, bytes, timeout_, true, error)) {
      case WriteOutcome::kDone: return;
      case WriteOutcome::kFailed: PrinterFault(std::string("cannot write standard output: ") + std::strerror(error));
      case WriteOutcome::kTimedOut: PrinterFault("standard output took nothing for " + Seconds(timeout_));
    }
  }
  void Flush() override {}

 private:
  milliseconds timeout_;
};

// A command fed through a pipe. The command text is split at blanks and run
// directly, without a shell. One print job runs from the first Write to the
// next Flush, which waits for the command and checks its exit status. A
// command that takes nothing, or does not end, within the time-out is killed.
class CommandDestination : public PrinterDestination {
 public:
  CommandDestination(const std::string& command, const PrinterOptions& options)
      : command_(command), options_(options) {
    std::string word;
    for (char ch : command) {
      if (ch == ' ' || ch == '\t') {
        if (!word.empty()) args_.push_back(word), word.clear();
      } else {
        word.push_back(ch);
      }
    }
    if (!word.empty()) args_.push_back(word);
    if (args_.empty()) PrinterFault("no printer command given");
  }
  ~CommandDestination() override {
    try {
      Finish();
    } catch (const TrapError&) {
      // Already abandoned; nothing left to report to.
    }
  }
  void Write(std::string_view bytes) override {
    if (pid_ < 0) Start();
    int error = 0;
    switch (WriteBounded(pipe_, bytes, options_.timeout, false, error)) {
      case WriteOutcome::kDone:
        return;
      case WriteOutcome::kFailed:
        Finish();
        PrinterFault("command " + command_ + " does not take the lines: " + std::strerror(error));
      case WriteOutcome::kTimedOut:
        Kill();
        PrinterFault("command " + command_ + " took nothing for " + Seconds(options_.timeout));
    }
  }
  void Flush() override { Finish(); }

 private:
  void Start() {
    // A command that quits early must give a write error, not end the program.
    IgnoreWriteSignals();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) PrinterFault(std::string("cannot make a pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // What this program ignores, the command gets back.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : kWriteSignals) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (options_.commandOffTerminal) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
      flags |= POSIX_SPAWN_SETSID;
    }
    posix_spawnattr_setflags(&attributes, flags);
    std::vector<char*> argv;
    for (auto& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    if (rc != 0) {
      ::close(fds[1]);
      PrinterFault("cannot run " + command_ + ": " + std::strerror(rc));
    }
    pid_ = pid;
    pipe_ = fds[1];
    ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
  }
  void Finish() {
    if (pid_ < 0) return;
    ::close(pipe_);
    pipe_ = -1;
    int status = 0;
    const auto deadline = Clock::now() + options_.timeout;
    auto pause = milliseconds(1);
    for (;;) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (done < 0 && errno != EINTR) {
        pid_ = -1;
        PrinterFault("lost the printer command " + command_);
      }
      if (Clock::now() >= deadline) {
        Kill();
        PrinterFault("command " + command_ + " did not end within " + Seconds(options_.timeout));
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, milliseconds(50));
    }
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) PrinterFault("printer command failed: " + command_);
  }
  // Ends the command (with what it started, when it has a session of its own) and reaps it.
  void Kill() {
    if (pipe_ >= 0) ::close(pipe_);
    pipe_ = -1;
    if (pid_ < 0) return;
    ::kill(options_.commandOffTerminal ? -pid_ : pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  std::string command_;
  PrinterOptions options_;
  std::vector<std::string> args_;
  pid_t pid_ = -1;
  int pipe_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDestination> OpenPrinterDestination(const std::string& destination,
                                                           const PrinterOptions& options) {
  // A FIFO whose reader has gone must give a write error, not end the program.
  IgnoreWriteSignals();
  if (destination.empty()) return std::make_unique<FileDestination>(kDefaultPrinterFile, options);
  if (destination == "-") return std::make_unique<StandardOutputDestination>(options);
  if (destination.front() == '|') return std::make_unique<CommandDestination>(destination.substr(1), options);
  if (IsPdfDestination(destination)) return OpenPdfDestination(destination, options);
  return std::make_unique<FileDestination>(destination, options);
}

Printer::Printer(std::unique_ptr<PrinterDestination> destination) : destination_(std::move(destination)) {}

void Printer::Column(int n) {
  if (static_cast<int>(line_.size()) >= n) EndLine();
  if (n > 1) line_.resize(static_cast<std::size_t>(n - 1), ' ');
}

void Printer::Text(std::string_view text) { line_.append(text); }

void Printer::EndLine() {
  line_.append("\r\n");
  destination_->Write(line_);
  line_.clear();
}

void Printer::FormFeed() {
  if (!line_.empty()) EndLine();
  destination_->Write("\f\r\n");
}

void Printer::Flush() {
  if (!line_.empty()) EndLine();
  destination_->Flush();
}

bool Printer::TakesPlots() const { return destination_->TakesPlots(); }

void Printer::Plot(const PlotData& plot) { destination_->Plot(plot); }

}  // namespace ventaro
