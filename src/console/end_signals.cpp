#include "console/end_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

namespace ventaro {
namespace {

void (*volatile g_restore)() = nullptr;
void (*volatile g_hook)() = nullptr;

// Faults and raise-type signals: their default action dumps core, which a
// debugger or the user may want; it runs once the handler returns.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// The others that end a process by default.
constexpr int kEndSignals[] = {
    SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

void Restore() {
  if (void (*hook)() = g_hook) hook();
  if (void (*restore)() = g_restore) restore();
}

void OnEndSignal(int sig) {
  Restore();
  _exit(128 + sig);
}

void OnFaultSignal(int sig) {
  Restore();
  signal(sig, SIG_DFL);
  raise(sig);  // blocked until the handler returns, then the default action
}

void SetHandler(int sig, void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  // One restore at a time: a second signal waits until the first has ended us.
  sigfillset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

void SetHandlers(void (*endHandler)(int), void (*faultHandler)(int)) {
  for (int sig : kEndSignals) SetHandler(sig, endHandler);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) SetHandler(sig, endHandler);
  for (int sig : kFaultSignals) SetHandler(sig, faultHandler);
}

}  // namespace

std::vector<int> EndingSignals() {
  std::vector<int> signals(std::begin(kFaultSignals), std::end(kFaultSignals));
  signals.insert(signals.end(), std::begin(kEndSignals), std::end(kEndSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

void CatchEndingSignals(void (*restore)()) {
  g_restore = restore;
  SetHandlers(OnEndSignal, OnFaultSignal);
}

void SetEndSignalHook(void (*hook)()) { g_hook = hook; }

void ReleaseEndingSignals() {
  SetHandlers(SIG_DFL, SIG_DFL);
  g_restore = nullptr;
}

void EndAsHangUp() {
  // Nothing else may end the process half-way through the restore.
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  OnEndSignal(SIGHUP);
  _exit(128 + SIGHUP);
}

void IgnoreKeyboardSignals() {
  SetHandler(SIGINT, SIG_IGN);
  SetHandler(SIGQUIT, SIG_IGN);
}

void CatchKeyboardSignals() {
  SetHandler(SIGINT, OnEndSignal);
  SetHandler(SIGQUIT, OnEndSignal);
}

}  // namespace ventaro
