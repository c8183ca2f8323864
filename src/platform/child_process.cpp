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
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "platform/temporary_files.h"
#include "platform/write_signals.h"

extern char** environ;

namespace ventaro {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The process groups of the running children, read by signal handlers: blocks of lock-free
// slots, 0 for a free one and kReserved for one taken by a child being started. A block is
// added under a lock when every slot is taken and is never freed, so a handler walks the
// blocks without a lock and without meeting freed memory, and no child goes unregistered.
constexpr pid_t kReserved = -1;
constexpr int kSlotsPerBlock = 32;
struct SlotBlock {
  std::atomic<pid_t> slots[kSlotsPerBlock] = {};
  std::atomic<SlotBlock*> next{nullptr};
};
static_assert(std::atomic<pid_t>::is_always_lock_free);
static_assert(std::atomic<SlotBlock*>::is_always_lock_free);
SlotBlock g_firstBlock;
std::mutex g_growing;

std::atomic<pid_t>* TakeFreeSlot(SlotBlock& block) {
  for (auto& slot : block.slots) {
    pid_t expected = 0;
    if (slot.compare_exchange_strong(expected, kReserved)) return &slot;
  }
  return nullptr;
}

// A slot for a child about to start, before it starts, so that a started child always has
// one. Null only when memory for another block cannot be had.
std::atomic<pid_t>* ReserveSlot() {
  SlotBlock* block = &g_firstBlock;
  for (;;) {
    if (std::atomic<pid_t>* slot = TakeFreeSlot(*block)) return slot;
    SlotBlock* next = block->next.load(std::memory_order_acquire);
    if (!next) {
      const std::lock_guard<std::mutex> lock(g_growing);
      next = block->next.load(std::memory_order_acquire);
      if (!next) {
        next = new (std::nothrow) SlotBlock;
        if (!next) return nullptr;
        block->next.store(next, std::memory_order_release);
      }
    }
    block = next;
  }
}

// Frees the slot if it still holds group; the end-signal path may have cleared it already.
void ReleaseSlot(std::atomic<pid_t>* slot, pid_t group) {
  if (slot) slot->compare_exchange_strong(group, 0);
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
  CleanUpForEnd();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(); }

int ChildProcess::Start(const std::vector<std::string>& argv, const ChildOptions& options) {
  if (pid_ > 0) Stop();
  if (argv.empty()) return ENOENT;
  std::atomic<pid_t>* slot = ReserveSlot();
  if (!slot) return ENOMEM;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    const int err = errno;
    ReleaseSlot(slot, kReserved);
    return err;
  }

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
  if (rc == 0) slot->store(pid);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (rc != 0) {
    ReleaseSlot(slot, kReserved);
    ::close(fds[1]);
    return rc;
  }
  slot_ = slot;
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
  ReleaseSlot(std::exchange(slot_, nullptr), pid_);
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
  ReleaseSlot(std::exchange(slot_, nullptr), pid_);
  Reap(pid_);
  pid_ = -1;
}

void KillChildProcessGroups() {
  const int savedErrno = errno;
  bool any = false;
  for (SlotBlock* b = &g_firstBlock; b; b = b->next.load(std::memory_order_acquire))
    for (auto& slot : b->slots) {
      const pid_t group = slot.load();
      if (group > 0) ::kill(-group, SIGTERM);
      // A child being started on another thread (which holds off the signals meanwhile) is
      // in its slot by the end of the pause, and gets the second round.
      any = any || group != 0;
    }
  if (!any) {
    errno = savedErrno;
    return;
  }
  timespec pause{0, 200 * 1000 * 1000};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  for (SlotBlock* b = &g_firstBlock; b; b = b->next.load(std::memory_order_acquire))
    for (auto& slot : b->slots) {
      pid_t group = slot.load();
      // A slot reserved meanwhile stays its starter's.
      if (group > 0 && slot.compare_exchange_strong(group, 0)) ::kill(-group, SIGKILL);
    }
  errno = savedErrno;
}

void CleanUpForEnd() {
  KillChildProcessGroups();
  RemoveTemporaryFiles();
}

void CleanUpOnEndSignals() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
    struct sigaction sa {};
    sa.sa_handler = OnEndSignal;
    sigfillset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
}

}  // namespace ventaro
