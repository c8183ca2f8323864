// The line printer model and its destinations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/error_trap.h"
#include "fixtures/print_capture.h"
#include "fixtures/temp_dir.h"
#include "print/printer.h"

namespace ventaro {
namespace {

TEST(PrinterModel, ColumnsLineEndsAndFormFeeds) {
  std::string bytes;
  Printer p(std::make_unique<CapturedPrint>(bytes));
  p.Column(10);
  p.Text("abc");
  p.Column(13);  // already there: no blanks
  p.Text("d");
  p.Column(12);  // passed: the line ends and the text goes to column 12 of the next
  p.Text("e");
  p.EndLine();
  p.Text("pending");
  p.FormFeed();  // ends the pending line first, then a line of its own
  p.EndLine();
  EXPECT_EQ(bytes, "         abcd\r\n           e\r\npending\r\n\f\r\n\r\n");
}

class Destinations : public ::testing::Test {
 protected:
  void Print(const std::string& destination, std::string_view text, const PrinterOptions& options = {}) {
    Printer p(OpenPrinterDestination(PrinterTarget::Parse(destination), options));
    p.Text(text);
    p.EndLine();
    p.Flush();
  }
  int PrinterErrorCode(const std::string& destination, std::string_view text = "x",
                       const PrinterOptions& options = {}) {
    try {
      Print(destination, text, options);
    } catch (const TrapError& e) {
      return e.code();
    }
    return 0;
  }
  // An executable shell script in the test directory, for a printer command.
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = dir.File(name);
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
  }
  TempDir dir;
};

// A printer that does not answer within the time-out is error 24 at once, and
// a command that took part is gone afterwards. Short time-outs stand in for
// the default of 30 s.
class PrinterTimeouts : public Destinations {
 protected:
  static constexpr std::chrono::milliseconds kTimeout{300};
  static PrinterOptions Short() { return PrinterOptions{kTimeout, false}; }
  // Prints text to destination and returns the error code; the time it took
  // must stay near the time-out, far below what the destination would take.
  int TimedErrorCode(const std::string& destination, std::string_view text) {
    const auto start = std::chrono::steady_clock::now();
    const int code = PrinterErrorCode(destination, text, Short());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, kTimeout) << destination;
    EXPECT_LT(took, std::chrono::seconds(5)) << destination;
    return code;
  }
  // The process that wrote its id to the file is no longer there.
  static bool Ended(const std::string& pidFile) {
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
  }
};

TEST_F(PrinterTimeouts, ACommandThatDoesNotEnd) {
  const std::string command = Script("slow.sh", "echo $$ > " + dir.File("pid") + "\nexec sleep 30");
  EXPECT_EQ(TimedErrorCode("|" + command, "a short sheet"), trap::kPrinterTimeout);
  EXPECT_TRUE(Ended(dir.File("pid")));
}

TEST_F(PrinterTimeouts, ACommandThatDoesNotRead) {
  const std::string command = Script("deaf.sh", "echo $$ > " + dir.File("pid") + "\nexec sleep 30");
  EXPECT_EQ(TimedErrorCode("|" + command, std::string(1 << 20, 'x')), trap::kPrinterTimeout);
  EXPECT_TRUE(Ended(dir.File("pid")));
}

TEST_F(PrinterTimeouts, AFifoWithoutReader) {
  const std::string fifo = dir.File("printer.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(TimedErrorCode(fifo, "x"), trap::kPrinterTimeout);
}

TEST_F(PrinterTimeouts, AFifoWhoseReaderDoesNotRead) {
  const std::string fifo = dir.File("printer.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(TimedErrorCode(fifo, std::string(1 << 20, 'x')), trap::kPrinterTimeout);
  ::close(reader);
}

TEST_F(PrinterTimeouts, StandardOutputThatNobodyReads) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(fds[1], STDOUT_FILENO);
  const int code = PrinterErrorCode("-", std::string(1 << 20, 'x'), Short());
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(code, trap::kPrinterTimeout);
}

TEST_F(PrinterTimeouts, ASlowReaderIsNoTimeoutWhileItMakesProgress) {
  // 640 KB in 64 KB gulps, a pause of a third of the time-out between them:
  // longer in all than the time-out, but never without progress for it.
  const std::string file = dir.File("slow.prn");
  const std::string command =
      Script("trickle.sh", "i=0\nwhile [ $i -lt 10 ]; do dd bs=65536 count=1 iflag=fullblock status=none >> " + file +
                               "; sleep 0.1; i=$((i+1)); done\ncat >> " + file);
  const std::string text(10 * 65536 - 2, 'x');
  EXPECT_EQ(PrinterErrorCode("|" + command, text, Short()), 0);
  EXPECT_EQ(ReadWholeFile(file).size(), text.size() + 2);
}

// The printer ignores the write signals once a run, so this runs in a process started afresh.
TEST_F(Destinations, AFifoWhoseReaderLeavesIsAnErrorNotTheEndOfTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string fifo = dir.File("printer.fifo");
  EXPECT_EXIT(
      {
        if (::mkfifo(fifo.c_str(), 0600) != 0) std::_Exit(3);
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        if (reader < 0) std::_Exit(4);
        ::signal(SIGPIPE, SIG_DFL);  // the printer itself must see to it
        Printer p(OpenPrinterDestination(PrinterTarget::Parse(fifo)));
        ::close(reader);
        try {
          p.Text("nobody reads this");
          p.EndLine();
        } catch (const TrapError&) {
          std::_Exit(0);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

// What a printer command sees: where its output and error go, and its session.
TEST_F(Destinations, OffTheTerminalACommandWritesToNothingAndHasASessionOfItsOwn) {
  const std::string report = dir.File("report");
  const std::string command = Script(
      "where.sh", "cat >/dev/null\nout=$(readlink /proc/$$/fd/1)\nerr=$(readlink /proc/$$/fd/2)\n"
                  "sid=$(cut -d' ' -f6 /proc/$$/stat)\npgid=$(cut -d' ' -f5 /proc/$$/stat)\n"
                  "printf '%s\\n' \"$out\" \"$err\" \"$sid\" $$ \"$pgid\" > " + report);
  const auto lines = [&] {
    std::vector<std::string> out;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  char ownOutput[4096] = {};
  ASSERT_GT(::readlink("/proc/self/fd/1", ownOutput, sizeof ownOutput - 1), 0);

  Print("|" + command, "x", PrinterOptions{kDefaultPrinterTimeout, true});
  auto seen = lines();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], "/dev/null");
  EXPECT_EQ(seen[1], "/dev/null");
  EXPECT_EQ(seen[2], seen[3]) << "the command leads a session of its own";

  Print("|" + command, "x");  // batch: the program's own output
  seen = lines();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], ownOutput);
  EXPECT_NE(seen[2], seen[3]);
  EXPECT_EQ(seen[4], seen[3]) << "but a process group of its own";
}

TEST_F(Destinations, AFileIsAppendedTo) {
  const std::string file = dir.File("out.prn");
  Print(file, "one");
  Print(file, "two");
  EXPECT_EQ(ReadWholeFile(file), "one\r\ntwo\r\n");
}

TEST_F(Destinations, TheDefaultFileIsInTheCurrentDirectory) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Print("", "default");
  std::filesystem::current_path(here);
  EXPECT_EQ(ReadWholeFile(dir.path() / "VENTARO.PRN"), "default\r\n");
}

TEST_F(Destinations, ACommandGetsTheLinesOnItsInput) {
  const std::string file = dir.File("piped.prn");
  Print("|dd status=none of=" + file, "through a pipe");
  EXPECT_EQ(ReadWholeFile(file), "through a pipe\r\n");
}

TEST(PrinterTargets, TheDestinationTextIsReadOnce) {
  using Kind = PrinterTarget::Kind;
  const struct {
    const char* text;
    Kind kind;
    const char* path;
  } cases[] = {
      {"", Kind::kFile, "VENTARO.PRN"},
      {"out.prn", Kind::kFile, "out.prn"},
      {"-", Kind::kStandardOutput, ""},
      {"--", Kind::kFile, "--"},
      {"|lpr -P x", Kind::kCommand, "lpr -P x"},
      {"|", Kind::kCommand, ""},
      {"|to.pdf", Kind::kCommand, "to.pdf"},
      {"dir/Sheet.PDF", Kind::kPdfDocument, "dir/Sheet.PDF"},
      {"sheet.pdf.prn", Kind::kFile, "sheet.pdf.prn"},
  };
  for (const auto& c : cases) {
    const PrinterTarget target = PrinterTarget::Parse(c.text);
    EXPECT_EQ(target.kind, c.kind) << '"' << c.text << '"';
    EXPECT_EQ(target.path, c.path) << '"' << c.text << '"';
    EXPECT_EQ(target.NamesFile(), c.kind == Kind::kFile || c.kind == Kind::kPdfDocument) << '"' << c.text << '"';
  }
}

// Every fault is a printer code of the trap ("Look after your printer"): the
// code of its kind, and its own cause.
TEST_F(Destinations, FailuresArePrinterErrorsWithTheirCause) {
  struct Case {
    std::string destination;
    PrinterFaultCause cause;
    int status;
    int code;
  };
  std::vector<Case> cases = {
      {dir.File("missing/out.prn"), PrinterFaultCause::kCannotOpen, 0, trap::kPrinterUnavailable},
      {dir.path().string(), PrinterFaultCause::kCannotOpen, 0, trap::kPrinterUnavailable},  // a directory
      {"|false", PrinterFaultCause::kCommandFailed, 1, trap::kPrinterFault},
      {"|" + Script("three.sh", "cat >/dev/null; exit 3"), PrinterFaultCause::kCommandFailed, 3, trap::kPrinterFault},
      {"|" + Script("killed.sh", "cat >/dev/null; kill -TERM $$"), PrinterFaultCause::kCommandSignalled, SIGTERM,
       trap::kPrinterFault},
      {"|ventaro-no-such-command", PrinterFaultCause::kCannotStart, 0, trap::kPrinterUnavailable},
      {"|", PrinterFaultCause::kNoCommand, 0, trap::kPrinterUnavailable},
  };
  if (std::filesystem::exists("/dev/full"))
    cases.push_back({"/dev/full", PrinterFaultCause::kDiskFull, 0, trap::kPrinterOutOfPaper});
  const std::string fifo = dir.File("printer.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo, PrinterFaultCause::kNoAnswer, 0, trap::kPrinterTimeout});
  for (const Case& c : cases) {
    try {
      Print(c.destination, "x", PrinterOptions{std::chrono::milliseconds(300), false});
      ADD_FAILURE() << c.destination << " printed";
    } catch (const PrinterError& e) {
      EXPECT_EQ(e.code(), c.code) << c.destination;
      EXPECT_EQ(e.cause(), c.cause) << c.destination << ": " << e.what();
      EXPECT_EQ(e.status(), c.status) << c.destination;
    }
  }
}

// On time-out the command is stopped with what it started (a script's
// sleep), in batch and in the interactive program alike.
TEST_F(PrinterTimeouts, ACommandIsStoppedWithEverythingItStarted) {
  for (bool offTerminal : {false, true}) {
    const std::string pidFile = dir.File(offTerminal ? "interactive" : "batch");
    const std::string command =
        Script("spawner.sh", "sleep 30 &\necho $! > " + pidFile + "\nwait");
    PrinterOptions options = Short();
    options.commandOffTerminal = offTerminal;
    EXPECT_EQ(PrinterErrorCode("|" + command, "a sheet", options), trap::kPrinterTimeout);
    pid_t sleeper = 0;
    ASSERT_TRUE(std::ifstream(pidFile) >> sleeper);
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
      std::string stat;
      std::getline(std::ifstream("/proc/" + std::to_string(sleeper) + "/stat"), stat);
      gone = stat.empty() || stat.find(") Z") != std::string::npos;  // gone, or a zombie not yet reaped
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "the sleep of the " << (offTerminal ? "interactive" : "batch") << " command runs on";
  }
}

TEST_F(Destinations, ACommandThatStopsReadingIsAnErrorNotTheEndOfTheProgram) {
  Printer p(OpenPrinterDestination(PrinterTarget::Parse("|true")));
  std::string line(4096, 'x');
  EXPECT_THROW(
      {
        for (int i = 0; i < 1000; ++i) {
          p.Text(line);
          p.EndLine();
        }
        p.Flush();
      },
      TrapError);
}

}  // namespace
}  // namespace ventaro
