#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/write_signals.h"

extern char** environ;

namespace ventaro {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The process groups of the running children, read by signal handlers: a
// fixed table of lock-free slots, 0 for a free one.
constexpr int kSlots = 32;
std::atomic<pid_t> g_groups[kSlots];
static_assert(std::atomic<pid_t>::is_always_lock_free);

void Register(pid_t group) {
  for (auto& slot : g_groups) {
    pid_t expected = 0;
    if (slot.compare_exchange_strong(expected, group)) return;
  }
  // More children at once than slots: this one is still stopped on time-out,
  // only not by a signal handler.
}

void Unregister(pid_t group) {
  for (auto& slot : g_groups) {
    pid_t expected = group;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

// Whether the child has ended, without reaping it: while it is not reaped
// its process group id cannot be taken by another process, so the group may
// still be signalled safely.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  for (;;) {
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid;
    if (errno != EINTR) return true;  // not our child any more: nothing to wait for
  }
}

int Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

void OnEndSignal(int sig) {
  KillChildProcessGroups();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(); }

int ChildProcess::Start(const std::vector<std::string>& argv, const ChildOptions& options) {
  if (pid_ > 0) Stop();
  if (argv.empty()) return ENOENT;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  if (options.outputToNull) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // What this program ignores, the command gets back.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : kWriteSignals) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // No signal may end the program between the start and the registration of
  // the group, or the group would be left behind; the child gets the mask
  // the program had.
  sigset_t all, previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  posix_spawnattr_setsigmask(&attributes, &previous);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (options.newSession) {
    flags |= POSIX_SPAWN_SETSID;
  } else {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);

  std::vector<std::string> words = argv;
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  if (rc == 0) Register(pid);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return rc;
  }
  pid_ = pid;
  input_ = fds[1];
  return 0;
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

ChildProcess::Ending ChildProcess::WaitFor(milliseconds timeout) {
  if (pid_ <= 0) return {Outcome::kLost, 0};
  const auto deadline = Clock::now() + timeout;
  auto pause = milliseconds(1);
  while (!HasEnded(pid_)) {
    if (Clock::now() >= deadline) return {Outcome::kTimedOut, 0};
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, milliseconds(50));
  }
  Unregister(pid_);
  const int status = Reap(pid_);
  pid_ = -1;
  CloseInput();
  if (status < 0) return {Outcome::kLost, 0};
  if (WIFEXITED(status)) return {Outcome::kExited, WEXITSTATUS(status)};
  return {Outcome::kSignalled, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

void ChildProcess::Stop(milliseconds grace) {
  CloseInput();
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  const auto deadline = Clock::now() + grace;
  while (!HasEnded(pid_) && Clock::now() < deadline) std::this_thread::sleep_for(milliseconds(5));
  // The child is not reaped yet, so its group id still names its group.
  ::kill(-pid_, SIGKILL);
  Unregister(pid_);
  Reap(pid_);
  pid_ = -1;
}

void KillChildProcessGroups() {
  const int savedErrno = errno;
  bool any = false;
  for (auto& slot : g_groups) {
    const pid_t group = slot.load();
    if (group > 0) {
      ::kill(-group, SIGTERM);
      any = true;
    }
  }
  if (!any) {
    errno = savedErrno;
    return;
  }
  timespec pause{0, 200 * 1000 * 1000};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  for (auto& slot : g_groups) {
    const pid_t group = slot.exchange(0);
    if (group > 0) ::kill(-group, SIGKILL);
  }
  errno = savedErrno;
}

void EndChildProcessGroupsOnSignals() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction old{};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
    struct sigaction sa{};
    sa.sa_handler = OnEndSignal;
    sigfillset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
}

}  // namespace ventaro
