// The pipe pickboxes' first frame as a user sees it: the program runs in a
// pseudo terminal of 80 x 25 (TERM xterm-256color) and each measurement is
// the time from the key that opens a box to the box's last row arriving on
// the terminal side. The ASA size box (12 items) is the figure before the
// ASME tables; the ASME size box (33 sizes, scrolling) and its schedule box
// are the larger tables.
//
//   VENTARO_BENCH_BINARY  the program to run (default: the one built with this)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Binary() {
  const char* value = std::getenv("VENTARO_BENCH_BINARY");
  return value && *value ? value : VENTARO_BINARY;
}

// The program on the far side of a pseudo terminal, in a directory of its own.
class Terminal {
 public:
  Terminal() {
    dir_ = fs::temp_directory_path() / ("ventaro_pty_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    const std::string slave = ::ptsname(master_);
    const std::string binary = Binary();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      const int fd = ::open(slave.c_str(), O_RDWR);
      winsize size{};
      size.ws_row = 25;
      size.ws_col = 80;
      ::ioctl(fd, TIOCSWINSZ, &size);
      ::ioctl(fd, TIOCSCTTY, 0);
      ::dup2(fd, 0);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    ::close(master_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  void Send(const std::string& keys) {
    from_ = seen_.size();
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      throw std::runtime_error("write to the pty");
  }
  // Reads until text has come since the last Send.
  void WaitFor(const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (seen_.find(text, from_) == std::string::npos) {
      if (Clock::now() > deadline) throw std::runtime_error("timed out waiting for " + text);
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) seen_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  double Timed(const std::string& keys, const std::string& text) {
    const auto start = Clock::now();
    Send(keys);
    WaitFor(text);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

 private:
  fs::path dir_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::string seen_;
  std::size_t from_ = 0;
};

const std::string kEsc = "\x1b";
const std::string kEnter = "\r";
const std::string kDown = "\x1b[B";
const std::string kDownArrow = "\xe2\x86\x93";  // the frame's mark of more items below

// Past the banner and the unit screen to the main menu, then into the pipe
// screen up to the pipe type box with the type of item typeItem highlighted.
void ToPipeTypes(Terminal& t, int typeItem) {
  t.WaitFor("V E N T A R O");
  t.Send(kEsc);
  t.WaitFor("SI units");
  t.Send("a");
  ::usleep(200000);
  t.Send("b");
  t.WaitFor("Main Selection");
  t.Send("t");  // Pipe; the menu keeps it highlighted from now on
  t.WaitFor("Carbon Steel");
  t.Send(kEnter);
  t.WaitFor("Any circular pipe");
  std::string downs;
  for (int i = 1; i < typeItem; ++i) downs += kDown;
  t.Send(downs);
  if (!downs.empty()) t.WaitFor("standard");
}

// Back from a box with Esc to the menu and on to the pipe type box again.
void AgainToPipeTypes(Terminal& t, const std::string& typeDescription) {
  t.Send(kEsc);
  t.WaitFor("Main Selection");
  t.Send(kEnter);
  t.WaitFor("Carbon Steel");
  t.Send(kEnter);
  t.WaitFor(typeDescription);
}

void BM_AsaSizeBox(benchmark::State& state) {
  Terminal t;
  ToPipeTypes(t, 2);
  t.Send(kEnter);  // Sch 40
  t.WaitFor("Sch 80");
  for (auto _ : state) {
    state.SetIterationTime(t.Timed(kEnter, "24 IN"));
    state.PauseTiming();
    AgainToPipeTypes(t, "Sch 40 and 80");
    t.Send(kEnter);
    t.WaitFor("Sch 80");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AsaSizeBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_AsmeSizeBox(benchmark::State& state) {
  Terminal t;
  ToPipeTypes(t, 4);
  for (auto _ : state) {
    state.SetIterationTime(t.Timed(kEnter, kDownArrow));
    state.PauseTiming();
    AgainToPipeTypes(t, "B36.10M");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AsmeSizeBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_AsmeScheduleBox(benchmark::State& state) {
  Terminal t;
  ToPipeTypes(t, 4);
  t.Send(kEnter);
  t.WaitFor(kDownArrow);
  for (auto _ : state) {
    state.SetIterationTime(t.Timed(kEnter, kDownArrow));  // 1/2 IN: 12 schedules in 10 rows
    state.PauseTiming();
    AgainToPipeTypes(t, "B36.10M");
    t.Send(kEnter);
    t.WaitFor(kDownArrow);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AsmeScheduleBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
