// Every signal that would end the program gives the terminal back first.
#include "console/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace ventaro {
namespace {

int g_restoredPipe = -1;

void MarkRestored() {
  const char mark = 'R';
  (void)!::write(g_restoredPipe, &mark, 1);
}

void MarkHook() {
  const char mark = 'H';
  (void)!::write(g_restoredPipe, &mark, 1);
}

// Whether the signal, sent to a process that caught the ending signals,
// restored first and then ended that process by the signal (or with status
// 128 + the signal number).
::testing::AssertionResult RestoresAndEnds(int sig, bool withHook = false) {
  int fds[2];
  if (::pipe(fds) != 0) return ::testing::AssertionFailure() << "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    g_restoredPipe = fds[1];
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);  // the faults must leave no core file behind
    if (withHook) SetEndSignalHook(MarkHook);
    CatchEndingSignals(MarkRestored);
    ::kill(::getpid(), sig);
    ::_exit(0);
  }
  ::close(fds[1]);
  // What the child marked until it ended; the hook, when there is one, runs before the restore.
  std::string marks;
  char mark = 0;
  while (::read(fds[0], &mark, 1) == 1) marks += mark;
  const bool restored = marks == (withHook ? "HR" : "R");
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const bool ended = (WIFSIGNALED(status) && WTERMSIG(status) == sig) ||
                     (WIFEXITED(status) && WEXITSTATUS(status) == 128 + sig);
  if (restored && ended) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "signal " << sig << ": marks '" << marks << "', status " << status;
}

TEST(EndSignals, EverySignalThatEndsTheProcessRestoresFirst) {
  std::vector<int> ending = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS, SIGFPE,
                             SIGUSR1, SIGSEGV, SIGUSR2,   SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM,
                             SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
#ifdef SIGSTKFLT
  ending.push_back(SIGSTKFLT);
#endif
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ending.push_back(sig);
  std::vector<int> listed = EndingSignals();
  std::sort(listed.begin(), listed.end());
  std::vector<int> expected = ending;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  for (int sig : ending) EXPECT_TRUE(RestoresAndEnds(sig));
  for (int sig : {SIGTERM, SIGSEGV}) EXPECT_TRUE(RestoresAndEnds(sig, true));
}

TEST(EndSignals, TheWriteSignalsAndTheHarmlessOnesAreLeftAlone) {
  const int alone[] = {SIGPIPE, SIGXFSZ, SIGCHLD, SIGWINCH, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG};
  for (int sig : alone) ::signal(sig, SIG_IGN);
  CatchEndingSignals(MarkRestored);
  for (int sig : alone) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << sig;
    ::signal(sig, SIG_DFL);
  }
  ReleaseEndingSignals();
  struct sigaction term {};
  ::sigaction(SIGTERM, nullptr, &term);
  EXPECT_EQ(term.sa_handler, SIG_DFL);
}

TEST(EndSignals, AroundASubShellCtrlCAndQuitAreIgnored) {
  CatchEndingSignals(MarkRestored);
  struct sigaction end {};
  ::sigaction(SIGTERM, nullptr, &end);
  IgnoreKeyboardSignals();
  for (int sig : {SIGINT, SIGQUIT}) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << sig;
  }
  CatchKeyboardSignals();
  for (int sig : {SIGINT, SIGQUIT}) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, end.sa_handler) << sig;
  }
  ReleaseEndingSignals();
}

// The end of the terminal's input ends the program as a hang-up does: the
// hook and the restore, then status 129, also where SIGHUP is ignored (nohup).
TEST(EndSignals, AnEndedTerminalIsAHangUpEvenWhereSIGHUPIsIgnored) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    g_restoredPipe = fds[1];
    ::signal(SIGHUP, SIG_IGN);
    SetEndSignalHook(MarkHook);
    CatchEndingSignals(MarkRestored);
    ::signal(SIGHUP, SIG_IGN);
    EndAsHangUp();
  }
  ::close(fds[1]);
  std::string marks;
  char mark = 0;
  while (::read(fds[0], &mark, 1) == 1) marks += mark;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(marks, "HR");
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

}  // namespace
}  // namespace ventaro
