#pragma once
#include <vector>

namespace ventaro {

// The signals whose default action ends the process and that can be caught:
// SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1,
// SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF,
// SIGIO, SIGPWR, SIGSYS and the real-time signals. SIGPIPE and SIGXFSZ are
// not among them: the program ignores those, so that the write fails instead.
std::vector<int> EndingSignals();

// From now on each of the ending signals first calls restore, which must be
// async-signal-safe, and then ends the process: the faults (SIGSEGV, SIGABRT,
// SIGTRAP, ...) by their default action, so that a core dump is still made,
// the others with exit status 128 + the signal number.
void CatchEndingSignals(void (*restore)());

// An async-signal-safe function the handlers call first, before restore (the
// program ends the printer commands it started); nullptr for none.
void SetEndSignalHook(void (*hook)());

// The default actions again.
void ReleaseEndingSignals();

// Ends the process as SIGHUP would through the handlers (the hook, restore,
// exit status 129), even where SIGHUP is ignored: for a terminal whose input
// has ended without the signal.
[[noreturn]] void EndAsHangUp();

// Around a sub-shell, which takes Ctrl+C and Ctrl+\ for itself as a shell's
// parent does: SIGINT and SIGQUIT ignored, and caught again.
void IgnoreKeyboardSignals();
void CatchKeyboardSignals();

}  // namespace ventaro
