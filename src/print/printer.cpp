#include "print/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/error_trap.h"
#include "print/pdf_destination.h"

extern char** environ;

namespace ventaro {

namespace {

constexpr const char* kDefaultPrinterFile = "VENTARO.PRN";

[[noreturn]] void PrinterFault(const std::string& what) {
  throw TrapError(trap::kPrinterTimeout, "printer: " + what);
}

// Writes every byte or reports why not.
bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A file the lines are appended to; opened at once so a bad path is reported
// before anything is printed.
class FileDestination : public PrinterDestination {
 public:
  explicit FileDestination(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) PrinterFault("cannot open " + path + ": " + std::strerror(errno));
  }
  ~FileDestination() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Write(std::string_view bytes) override {
    int error = 0;
    if (!WriteAll(fd_, bytes, error)) PrinterFault("cannot write " + path_ + ": " + std::strerror(error));
  }
  void Flush() override {}

 private:
  std::string path_;
  int fd_ = -1;
};

class StandardOutputDestination : public PrinterDestination {
 public:
  void Write(std::string_view bytes) override {
    int error = 0;
    if (!WriteAll(STDOUT_FILENO, bytes, error))
      PrinterFault(std::string("cannot write standard output: ") + std::strerror(error));
  }
  void Flush() override {}
};

// A command fed through a pipe. The command text is split at blanks and run
// directly, without a shell. One print job runs from the first Write to the
// next Flush, which waits for the command and checks its exit status.
class CommandDestination : public PrinterDestination {
 public:
  explicit CommandDestination(const std::string& command) : command_(command) {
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
    if (!WriteAll(pipe_, bytes, error)) {
      Finish();
      PrinterFault("command " + command_ + " does not take the lines: " + std::strerror(error));
    }
  }
  void Flush() override { Finish(); }

 private:
  void Start() {
    // A command that quits early must give a write error, not end the program.
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) PrinterFault(std::string("cannot make a pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    std::vector<char*> argv;
    for (auto& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
      ::close(fds[1]);
      PrinterFault("cannot run " + command_ + ": " + std::strerror(rc));
    }
    pid_ = pid;
    pipe_ = fds[1];
  }
  void Finish() {
    if (pid_ < 0) return;
    ::close(pipe_);
    pipe_ = -1;
    int status = 0;
    pid_t pid = pid_;
    pid_ = -1;
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) PrinterFault("lost the printer command " + command_);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) PrinterFault("printer command failed: " + command_);
  }

  std::string command_;
  std::vector<std::string> args_;
  pid_t pid_ = -1;
  int pipe_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDestination> OpenPrinterDestination(const std::string& destination) {
  if (destination.empty()) return std::make_unique<FileDestination>(kDefaultPrinterFile);
  if (destination == "-") return std::make_unique<StandardOutputDestination>();
  if (destination.front() == '|') return std::make_unique<CommandDestination>(destination.substr(1));
  if (IsPdfDestination(destination)) return OpenPdfDestination(destination);
  return std::make_unique<FileDestination>(destination);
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
