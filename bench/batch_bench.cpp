// Batch mode end to end: 10 000 generated case files read, computed and
// written as --table (CSV) and as --print (both data-sheet pages), listed as
// a meter list (--list) and that list sized back into case files (--size),
// on one core.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/batch_list.h"
#include "app/batch_print.h"
#include "app/batch_size.h"
#include "app/batch_table.h"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

constexpr int kCases = 10000;

// The five sample cases, each with its own tag and a beta between .3 and .66
// (some outside the device's range, so corrections happen as in a plant).
class GeneratedCases {
 public:
  GeneratedCases() {
    dir_ = fs::temp_directory_path() / ("ventaro_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const fs::path data = fs::path(__FILE__).parent_path().parent_path() / "tests" / "data";
    const char* names[] = {"WATER", "OIL", "STEAM", "AIR", "GAS"};
    std::vector<std::string> samples;
    for (const char* name : names) {
      std::ifstream in(data / (std::string(name) + ".CAS"), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      samples.push_back(text.str());
    }
    for (int i = 0; i < kCases; ++i) {
      std::string text = samples[i % 5];
      // Line 5 holds the description texts; the tag is its fourth item.
      std::size_t at = 0;
      for (int line = 1; line < 5; ++line) at = text.find("\r\n", at) + 2;
      for (int quote = 0; quote < 7; ++quote) at = text.find('"', at) + 1;
      text.replace(at, text.find('"', at) - at, "FT-" + std::to_string(i));
      // The last item of the last line is beta.
      const std::size_t end = text.rfind("\r\n");
      const std::size_t comma = text.rfind(',', end);
      text.replace(comma + 1, end - comma - 1, std::to_string(0.3 + 0.01 * (i % 37)));
      const fs::path path = dir_ / ("C" + std::to_string(i) + ".CAS");
      std::ofstream(path, std::ios::binary) << text;
      paths.push_back(path.string());
    }
  }
  ~GeneratedCases() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  std::vector<std::string> paths;

 private:
  fs::path dir_;
};

const GeneratedCases& Cases() {
  static const GeneratedCases cases;
  return cases;
}

// Batch mode's messages (two or three a case) go to standard error; here
// they would swamp the figures.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

void BM_BatchTable(benchmark::State& state) {
  const GeneratedCases& cases = Cases();
  QuietStandardError quiet;
  for (auto _ : state) benchmark::DoNotOptimize(RunBatchTable(cases.paths, cases.File("table.csv")));
  // Cases that failed (their row ends with an error) cost less; count them.
  std::ifstream table(cases.File("table.csv"), std::ios::binary);
  int failed = 0;
  for (std::string row; std::getline(table, row);) failed += row.size() > 2 && row[row.size() - 2] != ',';
  state.counters["failed"] = failed - 1;  // the header row ends with "error"
  state.counters["cases/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCases, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BatchPrint(benchmark::State& state) {
  const GeneratedCases& cases = Cases();
  QuietStandardError quiet;
  for (auto _ : state) {
    // Each run appends 10 000 sheets; start from an empty file.
    std::ofstream(cases.File("sheets.prn"), std::ios::trunc);
    benchmark::DoNotOptimize(RunBatchPrint(cases.paths, PrinterTarget::Parse(cases.File("sheets.prn"))));
  }
  state.counters["cases/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCases, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchPrint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BatchList(benchmark::State& state) {
  const GeneratedCases& cases = Cases();
  QuietStandardError quiet;
  for (auto _ : state) benchmark::DoNotOptimize(RunBatchList(cases.paths, cases.File("list.csv")));
  state.counters["cases/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCases, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The list of the generated cases sized back into an empty directory:
// 10 000 case files written and the table, without data sheets.
void BM_BatchSize(benchmark::State& state) {
  const GeneratedCases& cases = Cases();
  QuietStandardError quiet;
  RunBatchList(cases.paths, cases.File("sized.csv"));
  const fs::path into = cases.File("sized");
  SizeOptions options;
  options.into = into.string();
  options.tablePath = cases.File("sized-table.csv");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(into);
    fs::create_directories(into);
    state.ResumeTiming();
    benchmark::DoNotOptimize(RunBatchSize(cases.File("sized.csv"), options));
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCases, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace ventaro
