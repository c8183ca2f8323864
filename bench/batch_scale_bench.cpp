// The batch modes of the real program at plant scale: a meter list of 1 000,
// 10 000 and 100 000 rows sized into case files (into an empty directory, and
// again over those files with --replace), and --table, --print and --list
// over the case files that made. Each run is one child process of the built
// program, so the figures include start-up, reading and writing as a user
// sees them: rows/s from the child's wall time, its peak resident set from
// wait4. Results and how to run: bench/README.md.
//
// Environment:
//   VENTARO_BENCH_BINARY  the program to run (default: the one built with this)
//   VENTARO_BENCH_DIR     where the lists and case files go (default: the
//                         temporary directory; the file system matters)
//   VENTARO_BENCH_ARGS    words added to every command line (for options
//                         such as a number of threads)
//   VENTARO_BENCH_KEEP    when set, the lists, case files and outputs are left
//                         there to look at
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// At most this many case files on one command line: 100 000 names exceed
// the kernel's limit on arguments, so larger sets run as several processes
// one after the other.
constexpr int kChunk = 10000;

std::string Env(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

std::string Binary() { return Env("VENTARO_BENCH_BINARY", VENTARO_BINARY); }

std::vector<std::string> ExtraArgs() {
  std::vector<std::string> words;
  std::istringstream in(Env("VENTARO_BENCH_ARGS", ""));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

struct Run {
  double seconds = 0;
  double userSeconds = 0;
  double systemSeconds = 0;
  long peakKiB = 0;
  int status = -1;  // the exit status, or -1 when the child did not exit normally
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); }

// Runs words[0] with the rest as its arguments, standard output to outPath
// (appended or from empty), standard error to /dev/null (the calculation's
// messages, two or three a row, would swamp the figures).
Run SpawnProgram(std::vector<std::string> words, const std::string& outPath, bool append) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int outFlags = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC);

  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int out = ::open(outPath.c_str(), outFlags, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    if (out < 0 || null < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(null, STDERR_FILENO) < 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid < 0) return run;
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.userSeconds = Seconds(usage.ru_utime);
  run.systemSeconds = Seconds(usage.ru_stime);
  run.peakKiB = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The program under test with args and the words of VENTARO_BENCH_ARGS.
Run Spawn(const std::vector<std::string>& args, const std::string& outPath, bool append) {
  std::vector<std::string> words{Binary()};
  words.insert(words.end(), args.begin(), args.end());
  for (std::string& word : ExtraArgs()) words.push_back(std::move(word));
  return SpawnProgram(std::move(words), outPath, append);
}

// The sums of the runs of one benchmark, turned into its counters.
struct Totals {
  double seconds = 0;
  double userSeconds = 0;
  double systemSeconds = 0;
  long peakKiB = 0;
  long items = 0;
  int runs = 0;

  void Add(const Run& run, long runItems) {
    seconds += run.seconds;
    userSeconds += run.userSeconds;
    systemSeconds += run.systemSeconds;
    peakKiB = std::max(peakKiB, run.peakKiB);
    items += runItems;
    ++runs;
  }
  void Report(benchmark::State& state, const char* rate) const {
    if (seconds <= 0) return;
    state.counters[rate] = static_cast<double>(items) / seconds;
    state.counters["peak_MB"] = static_cast<double>(peakKiB) / 1024;
    state.counters["user_s"] = userSeconds / state.iterations();
    state.counters["sys_s"] = systemSeconds / state.iterations();
    state.counters["processes"] = static_cast<double>(runs) / state.iterations();
  }
};

// The working directory of the whole program, removed at its end.
class Workspace {
 public:
  Workspace() {
    root_ = fs::path(Env("VENTARO_BENCH_DIR", fs::temp_directory_path().string())) /
            ("ventaro_scale_" + std::to_string(::getpid()));
    fs::create_directories(root_);
  }
  ~Workspace() {
    if (!Env("VENTARO_BENCH_KEEP", "").empty()) return;
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Path(const std::string& name) const { return root_ / name; }

  // A meter list of rows rows: the rows of the example list (water, liquid,
  // steam, air and gas, several devices and pipe kinds) over and over, each
  // with its own file name and tag.
  std::string List(int rows) {
    const fs::path path = Path("list_" + std::to_string(rows) + ".csv");
    if (fs::exists(path)) return path.string();
    const fs::path example = fs::path(__FILE__).parent_path().parent_path() / "doc" / "example-meter-list.csv";
    std::ifstream in(example, std::ios::binary);
    std::string header;
    std::getline(in, header);
    // Everything after the file name and the tag (which hold no comma).
    std::vector<std::string> rests;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t second = line.find(',', line.find(',') + 1);
      if (second != std::string::npos) rests.push_back(line.substr(second));
    }
    if (rests.empty()) return "";
    std::ofstream out(path, std::ios::binary);
    if (!header.empty() && header.back() == '\r') header.pop_back();
    out << header << "\r\n";
    for (int i = 0; i < rows; ++i) out << CaseName(i) << ",FT-" << i << rests[i % rests.size()] << "\r\n";
    return path.string();
  }

  // The file name --size gives row i (8 characters, as a case file's name is).
  static std::string CaseName(int i) {
    std::string digits = std::to_string(i);
    return "F" + std::string(7 - std::min<std::size_t>(7, digits.size()), '0') + digits;
  }

  // A directory holding the case files of the list of rows rows, made once by
  // an untimed --size; "" when that failed.
  std::string Cases(int rows) {
    if (const auto made = cases_.find(rows); made != cases_.end()) return made->second;
    const fs::path dir = Path("cases_" + std::to_string(rows));
    fs::create_directories(dir);
    const Run run = Spawn({"--size", List(rows), "--into", dir.string()}, Path("made.csv").string(), false);
    const std::string result = run.status == 0 && CountCaseFiles(dir) == rows ? dir.string() : "";
    cases_[rows] = result;
    return result;
  }

  static int CountCaseFiles(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) n += entry.path().extension() == ".CAS";
    return n;
  }

 private:
  fs::path root_;
  std::map<int, std::string> cases_;
};

Workspace& Work() {
  static Workspace work;
  return work;
}

// What this process brings to a child's peak: fork copies its mappings and
// exec keeps the larger high-water mark, so every peak_MB below includes it.
void BM_SpawnFloor(benchmark::State& state) {
  Totals totals;
  for (auto _ : state) {
    const Run run = SpawnProgram({"/bin/true"}, "/dev/null", false);
    state.SetIterationTime(run.seconds);
    totals.Add(run, 1);
  }
  state.counters["peak_MB"] = static_cast<double>(totals.peakKiB) / 1024;
}
BENCHMARK(BM_SpawnFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

bool Failed(benchmark::State& state, const Run& run, const std::string& what) {
  if (run.status == 0) return false;
  state.SkipWithError((what + ": exit status " + std::to_string(run.status)).c_str());
  return true;
}

// --size into an empty directory: every row built, computed and written as
// a new case file, and the summary table to a file.
void BM_SizeEmpty(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string list = Work().List(rows);
  const fs::path into = Work().Path("empty_" + std::to_string(rows));
  Totals totals;
  for (auto _ : state) {
    fs::remove_all(into);
    fs::create_directories(into);
    const Run run = Spawn({"--size", list, "--into", into.string()}, Work().Path("size.csv").string(), false);
    if (Failed(state, run, "--size")) break;
    state.SetIterationTime(run.seconds);
    totals.Add(run, rows);
  }
  if (totals.runs > 0 && Workspace::CountCaseFiles(into) != rows) state.SkipWithError("--size: case files missing");
  totals.Report(state, "rows/s");
  fs::remove_all(into);
}

// --size --replace into a directory that already holds every row's file.
void BM_SizeReplace(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string list = Work().List(rows);
  const std::string into = Work().Cases(rows);
  if (into.empty()) {
    state.SkipWithError("--size did not make the case files");
    return;
  }
  Totals totals;
  for (auto _ : state) {
    const Run run = Spawn({"--size", list, "--into", into, "--replace"}, Work().Path("size.csv").string(), false);
    if (Failed(state, run, "--size --replace")) break;
    state.SetIterationTime(run.seconds);
    totals.Add(run, rows);
  }
  totals.Report(state, "rows/s");
}

// One mode over the case files of the --size of files rows, kChunk files a
// process, the output of all of them to outName.
void OverCaseFiles(benchmark::State& state, const std::string& mode, const std::string& outName) {
  const int files = static_cast<int>(state.range(0));
  const std::string dir = Work().Cases(files);
  if (dir.empty()) {
    state.SkipWithError("--size did not make the case files");
    return;
  }
  const std::string out = Work().Path(outName).string();
  Totals totals;
  bool failed = false;
  for (auto _ : state) {
    double seconds = 0;
    for (int first = 0; first < files && !failed; first += kChunk) {
      const int last = std::min(files, first + kChunk);
      std::vector<std::string> args{mode};
      for (int i = first; i < last; ++i) args.push_back((fs::path(dir) / (Workspace::CaseName(i) + ".CAS")).string());
      const Run run = Spawn(args, out, first > 0);
      failed = Failed(state, run, mode);
      seconds += run.seconds;
      totals.Add(run, last - first);
    }
    if (failed) break;
    state.SetIterationTime(seconds);
  }
  totals.Report(state, "cases/s");
}

void BM_Table(benchmark::State& state) { OverCaseFiles(state, "--table", "table.csv"); }
void BM_Print(benchmark::State& state) { OverCaseFiles(state, "--print", "sheets.prn"); }
void BM_List(benchmark::State& state) { OverCaseFiles(state, "--list", "list_out.csv"); }

// A few runs each: one 100 000-row run takes seconds to a minute, so that
// size runs once (and is easy to leave out: --benchmark_filter=':10{3,4}/').
void Sizes(benchmark::internal::Benchmark* b, const char* argName, bool large) {
  b->ArgName(argName)->UseManualTime()->Unit(benchmark::kMillisecond);
  if (large)
    b->Arg(100000)->Iterations(1);
  else
    b->Arg(1000)->Arg(10000)->Iterations(3);
}
void SmallRows(benchmark::internal::Benchmark* b) { Sizes(b, "rows", false); }
void LargeRows(benchmark::internal::Benchmark* b) { Sizes(b, "rows", true); }
void SmallFiles(benchmark::internal::Benchmark* b) { Sizes(b, "files", false); }
void LargeFiles(benchmark::internal::Benchmark* b) { Sizes(b, "files", true); }

BENCHMARK(BM_SizeEmpty)->Apply(SmallRows);
BENCHMARK(BM_SizeEmpty)->Apply(LargeRows);
BENCHMARK(BM_SizeReplace)->Apply(SmallRows);
BENCHMARK(BM_SizeReplace)->Apply(LargeRows);
BENCHMARK(BM_Table)->Apply(SmallFiles);
BENCHMARK(BM_Table)->Apply(LargeFiles);
BENCHMARK(BM_Print)->Apply(SmallFiles);
BENCHMARK(BM_Print)->Apply(LargeFiles);
BENCHMARK(BM_List)->Apply(SmallFiles);
BENCHMARK(BM_List)->Apply(LargeFiles);

}  // namespace
