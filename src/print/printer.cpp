#include "print/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/bounded_writer.h"
#include "platform/child_process.h"
#include "platform/error_text.h"
#include "platform/error_trap.h"
#include "platform/write_signals.h"
#include "print/pdf_destination.h"

namespace ventaro {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string Seconds(milliseconds timeout) {
  const long long ms = timeout.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) text += "." + std::to_string(ms % 1000 / 100);
  return text + " s";
}

// A refused write: a full disk (or the file-size limit) is a cause of its own.
[[noreturn]] void WriteFault(int error, const std::string& what) {
  const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
  throw PrinterError(full ? PrinterFaultCause::kDiskFull : PrinterFaultCause::kWriteFailed,
                     what + ": " + ErrorText(error));
}

[[noreturn]] void NoAnswer(const std::string& what, milliseconds timeout) {
  throw PrinterError(PrinterFaultCause::kNoAnswer, what + " " + Seconds(timeout));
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
      if (const int err = errno; err != ENXIO)
        throw PrinterError(PrinterFaultCause::kCannotOpen, "cannot open " + path + ": " + ErrorText(err));
      if (Clock::now() >= deadline) NoAnswer(path + " has no reader after", timeout_);
      std::this_thread::sleep_for(milliseconds(20));
    }
  }
  ~FileDestination() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Write(std::string_view bytes) override {
    const BoundedWriter::Result r = BoundedWriter(fd_, timeout_).Write(bytes);
    if (r.outcome == BoundedWriter::Outcome::kFailed) WriteFault(r.error, "cannot write " + path_);
    if (r.outcome == BoundedWriter::Outcome::kTimedOut) NoAnswer(path_ + " took nothing for", timeout_);
  }
  void Flush() override {}

 private:
  std::string path_;
  milliseconds timeout_;
  int fd_ = -1;
};

class StandardOutputDestination : public PrinterDestination {
 public:
  explicit StandardOutputDestination(const PrinterOptions& options)
      : writer_(STDOUT_FILENO, options.timeout, true), timeout_(options.timeout) {}
  void Write(std::string_view bytes) override {
    const BoundedWriter::Result r = writer_.Write(bytes);
    if (r.outcome == BoundedWriter::Outcome::kFailed) WriteFault(r.error, "cannot write standard output");
    if (r.outcome == BoundedWriter::Outcome::kTimedOut) NoAnswer("standard output took nothing for", timeout_);
  }
  void Flush() override {}

 private:
  BoundedWriter writer_;
  milliseconds timeout_;
};

// A command fed through a pipe. The command text is split at blanks and run
// directly, without a shell, in a process group of its own. One print job
// runs from the first Write to the next Flush, which waits for the command
// and checks its exit status. A command that takes nothing, or does not end,
// within the time-out is stopped with everything it started.
class CommandDestination : public PrinterDestination {
 public:
  CommandDestination(const std::string& command, const PrinterOptions& options) : command_(command), options_(options) {
    std::string word;
    for (char ch : command) {
      if (ch == ' ' || ch == '\t') {
        if (!word.empty()) args_.push_back(word), word.clear();
      } else {
        word.push_back(ch);
      }
    }
    if (!word.empty()) args_.push_back(word);
    if (args_.empty()) throw PrinterError(PrinterFaultCause::kNoCommand, "no printer command given");
  }
  ~CommandDestination() override {
    try {
      Finish();
    } catch (const TrapError&) {
      // Already abandoned; nothing left to report to.
    }
  }
  void Write(std::string_view bytes) override {
    if (!child_.running()) Start();
    const BoundedWriter::Result r = BoundedWriter(child_.input(), options_.timeout).Write(bytes);
    if (r.outcome == BoundedWriter::Outcome::kFailed) {
      const int error = r.error;
      // A command that quit may say why in its status; that comes first.
      Finish();
      WriteFault(error, "command " + command_ + " does not take the lines");
    }
    if (r.outcome == BoundedWriter::Outcome::kTimedOut) {
      child_.Stop();
      NoAnswer("command " + command_ + " took nothing for", options_.timeout);
    }
  }
  void Flush() override { Finish(); }

 private:
  void Start() {
    // A command that quits early must give a write error, not end the program.
    IgnoreWriteSignals();
    ChildOptions child;
    child.outputToNull = options_.commandOffTerminal;
    child.newSession = options_.commandOffTerminal;
    if (const int rc = child_.Start(args_, child); rc != 0)
      throw PrinterError(PrinterFaultCause::kCannotStart, "cannot run " + command_ + ": " + ErrorText(rc));
  }
  void Finish() {
    if (!child_.running()) return;
    child_.CloseInput();
    const ChildProcess::Ending end = child_.WaitFor(options_.timeout);
    switch (end.outcome) {
      case ChildProcess::Outcome::kExited:
        if (end.code != 0)
          throw PrinterError(PrinterFaultCause::kCommandFailed,
                             "printer command " + command_ + " failed with status " + std::to_string(end.code),
                             end.code);
        return;
      case ChildProcess::Outcome::kSignalled:
        throw PrinterError(PrinterFaultCause::kCommandSignalled,
                           "printer command " + command_ + " was ended by signal " + std::to_string(end.code),
                           end.code);
      case ChildProcess::Outcome::kTimedOut:
        child_.Stop();
        NoAnswer("command " + command_ + " did not end within", options_.timeout);
      case ChildProcess::Outcome::kLost:
        throw PrinterError(PrinterFaultCause::kWriteFailed, "lost the printer command " + command_);
    }
  }

  std::string command_;
  PrinterOptions options_;
  std::vector<std::string> args_;
  ChildProcess child_;
};

}  // namespace

PrinterTarget PrinterTarget::Parse(std::string_view destination) {
  if (destination.empty()) return {};
  if (destination == "-") return {Kind::kStandardOutput, ""};
  if (destination.front() == '|') return {Kind::kCommand, std::string(destination.substr(1))};
  if (IsPdfDestination(destination)) return {Kind::kPdfDocument, std::string(destination)};
  return {Kind::kFile, std::string(destination)};
}

std::unique_ptr<PrinterDestination> OpenPrinterDestination(const PrinterTarget& target, const PrinterOptions& options) {
  // A FIFO whose reader has gone must give a write error, not end the program.
  IgnoreWriteSignals();
  switch (target.kind) {
    case PrinterTarget::Kind::kStandardOutput:
      return std::make_unique<StandardOutputDestination>(options);
    case PrinterTarget::Kind::kCommand:
      return std::make_unique<CommandDestination>(target.path, options);
    case PrinterTarget::Kind::kPdfDocument:
      return OpenPdfDestination(target.path, options);
    case PrinterTarget::Kind::kFile:
      break;
  }
  return std::make_unique<FileDestination>(target.path, options);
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

void Printer::Form(const FormPage& form) {
  if (!line_.empty()) EndLine();
  destination_->Form(form);
}

void Printer::Index(const DocumentIndex& index) {
  if (!line_.empty()) EndLine();
  destination_->Index(index);
}

}  // namespace ventaro
