// --jobs: the batch modes on several threads say and write exactly what they
// do on one, in the input's order, and hold a bounded window of rows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/batch_list.h"
#include "app/batch_pipeline.h"
#include "app/batch_print.h"
#include "app/batch_size.h"
#include "app/batch_table.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/child_peak.h"
#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader =
    "file,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,"
    "device material,compute,full-scale flow [m3/h],full-scale dp [kPa],bore [mm]\r\n";

// Row i of a plant list: mostly cases that compute, with every way a row
// fails among them, spread over several windows and across a commit.
std::string PlantRow(int i) {
  const std::string name = "R" + std::to_string(i);
  switch (i % 11) {
    case 3:  // a fluid that does not exist
      return name + ",lava,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";
    case 5:  // a number that is not one
      return name + ",water,five,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";
    case 7:  // the name of an earlier row: renamed, with a message
      return "R" + std::to_string(i - 7) + ",water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";
    case 9:  // a file that is there already and is not replaced
      return "OLD" + std::to_string(i) + ",water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";
    default:  // the bore varies, so that no two case files are alike
      return name + ",water," + std::to_string(2 + i % 5) + ",40,general,100,Carbon Steel,Flange taps,304 SS,flow,," +
             std::to_string(10 + i % 30) + "," + std::to_string(40 + i % 23) + "\r\n";
  }
}

struct Outcome {
  int status = -1;
  std::string out;       // the table, the sheets or the list
  std::string messages;  // standard error
};

// What one --size of the list into dir says, with dir's name taken out of the table.
Outcome SizeInto(const std::string& list, const fs::path& dir, unsigned jobs) {
  fs::create_directories(dir);
  for (int i = 9; i < 3000; i += 11) WriteTestFile((dir / ("OLD" + std::to_string(i) + ".CAS")).string(), "old");
  SizeOptions options;
  options.into = dir.string();
  options.tablePath = (dir / "table.csv").string();
  options.jobs = jobs;
  Outcome run;
  {
    CapturedStderr err((dir / "stderr").string());
    run.status = RunBatchSize(list, options);
    run.messages = err.Finish();
  }
  run.out = ReadWholeFile(options.tablePath);
  for (std::size_t at; (at = run.out.find(dir.string() + "/")) != std::string::npos;)
    run.out.erase(at, dir.string().size() + 1);
  return run;
}

// The names and contents of the case files in dir.
std::vector<std::pair<std::string, std::string>> CaseFiles(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".CAS") files.emplace_back(entry.path().filename(), ReadWholeFile(entry.path()));
  std::sort(files.begin(), files.end());
  return files;
}

class BatchJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string list = kHeader;
    for (int i = 0; i < kRows; ++i) list += PlantRow(i);
    // The last line cannot be read: a quoted cell that is not closed.
    list += "\"R-unclosed,water\r\n";
    WriteTestFile(dir_.File("plant.csv"), list);
  }
  // More rows than a commit takes, so that the commit falls inside a window.
  static constexpr int kRows = static_cast<int>(BatchPipeline::kCommitEvery) + 3 * static_cast<int>(kWindow) + 17;
  TempDir dir_;
};

TEST_F(BatchJobs, SizeOnFourThreadsSaysAndWritesWhatOneDoes) {
  const Outcome one = SizeInto(dir_.File("plant.csv"), dir_.path() / "one", 1);
  const Outcome four = SizeInto(dir_.File("plant.csv"), dir_.path() / "four", 4);
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(four.status, one.status);
  EXPECT_EQ(four.messages, one.messages);
  EXPECT_EQ(four.out, one.out);
  // Every kind of row is there, so that the comparison shows something.
  for (const char* said : {"plant.csv:5: ", "'five'", "is the name of line", "exists; not replaced", "not closed"})
    EXPECT_NE(one.messages.find(said), std::string::npos) << said;
  const auto files = CaseFiles(dir_.path() / "one");
  EXPECT_GT(files.size(), static_cast<std::size_t>(kRows) / 2);
  EXPECT_EQ(CaseFiles(dir_.path() / "four"), files);
}

// --table, --print (text) and --list over those case files, a missing one
// and one that is not a case file among them.
TEST_F(BatchJobs, TablePrintAndListOnFourThreadsAreThoseOfOne) {
  const fs::path cases = dir_.path() / "cases";
  SizeInto(dir_.File("plant.csv"), cases, 4);
  std::vector<std::string> paths;
  for (const auto& [name, text] : CaseFiles(cases)) paths.push_back((cases / name).string());
  paths.insert(paths.begin() + 5, (cases / "MISSING.CAS").string());
  paths.insert(paths.begin() + 700, (cases / "OLD9.CAS").string());
  ASSERT_GT(paths.size(), 2 * kWindow + 1);
  const auto run = [&](const std::string& mode, unsigned jobs) {
    const std::string out = dir_.File(mode + std::to_string(jobs));
    Outcome r;
    CapturedStderr err(out + ".err");
    if (mode == "table") r.status = RunBatchTable(paths, out, {}, kDefaultWriteTimeout, ',', jobs);
    if (mode == "print") r.status = RunBatchPrint(paths, PrinterTarget::Parse(out), {}, {}, {}, jobs);
    if (mode == "list") r.status = RunBatchList(paths, out, ',', jobs);
    r.messages = err.Finish();
    r.out = ReadWholeFile(out);
    return r;
  };
  for (const std::string mode : {"table", "print", "list"}) {
    const Outcome one = run(mode, 1);
    const Outcome four = run(mode, 4);
    EXPECT_EQ(one.status, 1) << mode;
    EXPECT_EQ(four.status, one.status) << mode;
    EXPECT_NE(one.messages.find("MISSING.CAS"), std::string::npos) << mode;
    EXPECT_NE(one.messages.find("OLD9.CAS"), std::string::npos) << mode;
    EXPECT_EQ(four.messages, one.messages) << mode;
    EXPECT_GT(one.out.size(), paths.size() * 50) << mode;
    EXPECT_TRUE(four.out == one.out) << mode << ": the outputs differ";
  }
}

TEST(BatchSteps, EveryStepRunsOnceAndAFailureComesBack) {
  std::vector<std::atomic<int>> runs(1000);
  RunSteps(runs.size(), 8, [&](std::size_t i, unsigned worker) {
    ASSERT_LT(worker, 8u);
    ++runs[i];
  });
  EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& n) { return n == 1; }));
  EXPECT_THROW(RunSteps(100, 4,
                        [](std::size_t i, unsigned) {
                          if (i == 57) throw std::runtime_error("step 57");
                        }),
               std::runtime_error);
}

// Every item fetched once, then made once, then taken once and in order, on
// any number of threads and at any count around the windows; a thread that
// makes an item sees what was fetched for it, whichever thread fetched it.
TEST(BatchWindows, EachItemIsFetchedMadeAndTakenOnceInOrder) {
  for (const std::size_t count :
       {std::size_t{0}, std::size_t{1}, kWindow - 1, kWindow, kSlots + 1, std::size_t{5000}}) {
    for (const unsigned jobs : {1u, 2u, 4u, 8u}) {
      std::vector<std::atomic<int>> fetched(count), made(count);
      std::vector<std::size_t> slots(kSlots, 0);
      std::vector<std::size_t> taken;
      std::atomic<bool> wrong = false;
      RunWindows(
          count, jobs,
          [&](std::size_t i) {
            // Some fetches slow, so that the threads run out of items now and then.
            if (i % 29 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            slots[i % kSlots] = i + 1;
            ++fetched[i];
          },
          [&](std::size_t i, unsigned worker) {
            if (worker >= jobs || fetched[i] != 1 || slots[i % kSlots] != i + 1) wrong = true;
            ++made[i];
          },
          [&](std::size_t i) {
            if (made[i] != 1 || slots[i % kSlots] != i + 1) wrong = true;
            taken.push_back(i);
          },
          [] { return false; });
      EXPECT_FALSE(wrong) << count << " items, " << jobs << " jobs";
      ASSERT_EQ(taken.size(), count) << jobs << " jobs";
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(taken[i], i) << count << " items, " << jobs << " jobs";
      EXPECT_TRUE(std::all_of(fetched.begin(), fetched.end(), [](const std::atomic<int>& n) { return n == 1; }));
    }
  }
}

// An end asked for stops the taking there; a failure in any step comes back
// to the caller, with the threads ended.
TEST(BatchWindows, TheEndStopsTheTakingAndAFailureComesBack) {
  for (const unsigned jobs : {1u, 4u}) {
    std::size_t taken = 0;
    RunWindows(
        3000, jobs, [](std::size_t) {}, [](std::size_t, unsigned) {}, [&](std::size_t) { ++taken; },
        [&] { return taken == 700; });
    EXPECT_EQ(taken, 700u) << jobs;
    const auto fails = [](std::size_t at) {
      return [at](std::size_t i) {
        if (i == at) throw std::runtime_error("item " + std::to_string(at));
      };
    };
    EXPECT_THROW(RunWindows(
                     3000, jobs, fails(1234), [](std::size_t, unsigned) {}, [](std::size_t) {}, [] { return false; }),
                 std::runtime_error)
        << jobs;
    EXPECT_THROW(RunWindows(
                     3000, jobs, [](std::size_t) {}, [&](std::size_t i, unsigned) { fails(999)(i); },
                     [](std::size_t) {}, [] { return false; }),
                 std::runtime_error)
        << jobs;
    EXPECT_THROW(RunWindows(
                     3000, jobs, [](std::size_t) {}, [](std::size_t, unsigned) {}, fails(2001), [] { return false; }),
                 std::runtime_error)
        << jobs;
  }
}

// The output is looked for among the inputs on several threads, and the
// first input that leads to it is named, wherever the others are.
TEST(BatchWindows, TheFirstInputOnTheOutputIsFoundOnAnyNumberOfThreads) {
  TempDir dir;
  std::vector<std::string> inputs;
  for (int i = 0; i < 3000; ++i) inputs.push_back(dir.File("C" + std::to_string(i) + ".CAS"));
  for (const std::string& input : inputs) WriteTestFile(input, "x");
  const std::string out = dir.File("out.txt");
  WriteTestFile(out, "x");
  for (const unsigned jobs : {1u, 4u, 8u}) {
    EXPECT_EQ(FirstInputOnOutput(inputs, -1, out, jobs), "") << jobs;
    EXPECT_EQ(FirstInputOnOutput(inputs, -1, dir.File("none.txt"), jobs), "") << jobs;
  }
  // Names of the output among the inputs: the first is 1900, in the fourth
  // block of names, with later ones before it in other blocks' order.
  for (const int at : {2999, 2500, 1900}) {
    std::filesystem::remove(inputs[at]);
    std::filesystem::create_hard_link(out, inputs[at]);
  }
  const int fd = ::open(out.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  for (const unsigned jobs : {1u, 4u, 8u}) {
    EXPECT_EQ(FirstInputOnOutput(inputs, -1, out, jobs), inputs[1900]) << jobs;
    EXPECT_EQ(FirstInputOnOutput(inputs, fd, "", jobs), inputs[1900]) << jobs;
  }
  ::close(fd);
  // The table and the sheets are refused onto it, before anything is written.
  for (const unsigned jobs : {1u, 4u}) {
    CapturedStderr err(dir.File("err"));
    EXPECT_EQ(RunBatchTable(inputs, out, {}, kDefaultWriteTimeout, ',', jobs), 2);
    EXPECT_EQ(RunBatchPrint(inputs, PrinterTarget::Parse(out), {}, {}, {}, jobs), 2);
    EXPECT_EQ(err.Finish(), "ventaro: the table would overwrite the case file " + inputs[1900] +
                                "; choose another --output\nventaro: the data sheets would be written into the case "
                                "file " +
                                inputs[1900] + "; choose another --printer\n");
    EXPECT_EQ(ReadWholeFile(out), "x");
  }
}

// The peak resident set of a child that sizes a list of rows rows.
long SizePeakKiB(const TempDir& dir, int rows) {
  const std::string list = dir.File("list" + std::to_string(rows) + ".csv");
  std::string text = kHeader;
  for (int i = 0; i < rows; ++i)
    text += "P" + std::to_string(i) + ",water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";
  WriteTestFile(list, text);
  text = std::string();
  const fs::path into = dir.path() / ("into" + std::to_string(rows));
  fs::create_directories(into);
  return ChildPeakKiB([&] {
    SizeOptions options;
    options.into = into.string();
    options.tablePath = "/dev/null";
    options.jobs = 4;
    return RunBatchSize(list, options);
  });
}

// Only a window of rows is in flight: ten times the rows take no more memory
// beyond the name table's few bytes a name. The address sanitizer keeps freed
// memory in quarantine, so its peaks say nothing of the program's.
TEST(BatchJobsMemory, TenTimesTheRowsTakeNoMoreMemory) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "peak memory is not the program's under the address sanitizer";
  TempDir dir;
  const long small = SizePeakKiB(dir, 1500);
  const long large = SizePeakKiB(dir, 15000);
  EXPECT_LT(large - small, 8 * 1024) << small << " KiB against " << large << " KiB";
}

}  // namespace
}  // namespace ventaro
