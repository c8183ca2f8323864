// Where batch output may go: never into one of the case files, into devices
// and FIFOs without replacing them, and never waiting for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "app/batch_print.h"
#include "app/batch_table.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

using std::chrono::milliseconds;

// Runs the table and print commands with awkward destinations and checks the exit status, the
// messages and what is left on disk. The cases are copies in a TempDir, because a failing test
// could overwrite them. Two tests swap the process's standard output for a file or a pipe and put
// it back afterwards. The time-out tests pass a short limit and check that the call ends well
// within a generous bound.
class BatchOutputs : public ::testing::Test {
 protected:
  BatchOutputs() {
    std::filesystem::copy_file(TestDataDir() / "WATER.CAS", water);
    std::filesystem::copy_file(TestDataDir() / "OIL.CAS", oil);
  }
  // Standard output of the run into the file, opened for appending as `>>` does.
  static int WithStandardOutputInto(const std::string& path, const std::function<int()>& run) {
    // Text still buffered from before would otherwise be written into the case file once the
    // descriptor is swapped.
    std::fflush(nullptr);
    const int saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    const int status = run();
    // Flushed again before the old descriptor returns, so output that the run left in the buffer
    // goes to the file and not to the terminal.
    std::fflush(nullptr);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return status;
  }
  // Declared before the two paths, whose initialisers use it; members are set up in this order.
  TempDir dir;
  const std::string water = dir.File("WATER.CAS");
  const std::string oil = dir.File("OIL.CAS");
};

// An output that is one of the inputs would destroy the case (the table's
// rename) or put a sheet into it (the printer's append): refused, exit 2.
TEST_F(BatchOutputs, AnOutputThatIsOneOfTheCaseFilesIsRefused) {
  ASSERT_EQ(::link(oil.c_str(), dir.File("oil-link.pdf").c_str()), 0);
  const std::string before = ReadWholeFile(oil);
  struct Case {
    std::string what;
    std::function<int()> run;
  };
  const std::vector<Case> cases = {
      {"--table --output the case", [&] { return RunBatchTable({water, oil}, oil); }},
      {"--table --output a path to it", [&] { return RunBatchTable({oil}, dir.File("./OIL.CAS")); }},
      {"--print --printer the case", [&] { return RunBatchPrint({water, oil}, PrinterTarget::Parse(oil)); }},
      {"--print --printer a PDF name linked to it",
       [&] { return RunBatchPrint({oil}, PrinterTarget::Parse(dir.File("oil-link.pdf"))); }},
      {"--table >> the case", [&] { return WithStandardOutputInto(oil, [&] { return RunBatchTable({oil}, ""); }); }},
      {"--print >> the case",
       [&] { return WithStandardOutputInto(oil, [&] { return RunBatchPrint({oil}, PrinterTarget::Parse("-")); }); }},
  };
  for (const Case& c : cases) {
    CapturedStderr err(dir.File("stderr"));
    const int status = c.run();
    const std::string messages = err.Finish();
    EXPECT_EQ(status, 2) << c.what;
    EXPECT_NE(messages.find("OIL.CAS"), std::string::npos) << c.what << ": " << messages;
    EXPECT_EQ(ReadWholeFile(oil), before) << c.what;
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"OIL.CAS", "WATER.CAS", "oil-link.pdf", "stderr"}));
}

TEST_F(BatchOutputs, TheTableGoesIntoADeviceOrAFifoWithoutReplacingIt) {
  CapturedStderr err(dir.File("stderr"));
  EXPECT_EQ(RunBatchTable({water}, "/dev/null"), 0);
  struct stat st{};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null is still a device";

  const std::string fifo = dir.File("table.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO waits for the other end, so the reader runs on its own thread and is started
  // before the table is written.
  auto read = std::async(std::launch::async, [&] { return ReadWholeFile(fifo); });
  EXPECT_EQ(RunBatchTable({water, oil}, fifo), 0);
  const std::string table = read.get();
  // The same cases written to a plain file give the expected bytes, so the FIFO must have passed
  // the whole table.
  EXPECT_EQ(table, [&] {
    RunBatchTable({water, oil}, dir.File("plain.csv"));
    return ReadWholeFile(dir.File("plain.csv"));
  }());
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // Nobody reads: the time-out ends the table.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunBatchTable({water}, fifo, ComputeContext{}, milliseconds(300)), 1);
  // The limit is 300 ms; five seconds leave room for a slow machine and still catch a call that
  // hangs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(err.Finish().find("no reader"), std::string::npos);
}

TEST_F(BatchOutputs, AStandardOutputThatNobodyReadsTimesOut) {
  // The read end stays open and is never read. Closed, it would make the write fail at once
  // instead of filling the pipe and waiting.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::vector<std::string> cases(400, water);  // far more than a pipe holds
  CapturedStderr err(dir.File("stderr"));
  std::fflush(nullptr);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(fds[1], STDOUT_FILENO);
  const auto start = std::chrono::steady_clock::now();
  const int status = RunBatchTable(cases, "", ComputeContext{}, milliseconds(300));
  const auto took = std::chrono::steady_clock::now() - start;
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ::close(fds[0]);
  ::close(fds[1]);
  // Read after standard output has been put back, so failed checks below are printed where they
  // can be seen.
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_NE(messages.find("standard output took nothing"), std::string::npos) << messages;
}

TEST_F(BatchOutputs, ACaseFileOfMoreThanOneMebibyteIsTooLarge) {
  const std::string big = dir.File("BIG.CAS");
  // A readable case followed by 1,048,576 blanks: the blanks alone make 1 MiB, so the file is over
  // the limit by the length of the case.
  WriteTestFile(big, ReadWholeFile(water) + std::string(1 << 20, ' '));
  CapturedStderr err(dir.File("stderr"));
  EXPECT_EQ(RunBatchTable({big}, dir.File("table.csv")), 1);
  EXPECT_EQ(err.Finish(), "ventaro: " + big + ": not a case file: the file is too large (more than 1 MiB)\n");
}

}  // namespace
}  // namespace ventaro
