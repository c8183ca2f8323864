#pragma once
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace ventaro {

struct ChildOptions {
  // Standard output and error to /dev/null instead of ours.
  bool outputToNull = false;
  // A session of its own (no controlling terminal) instead of only a process
  // group of its own; either way the child leads a group that ends with it.
  bool newSession = false;
};

// A command run directly (no shell) with a pipe to its standard input, in a
// process group of its own so that what it starts (a script's sleep, a
// spooler's helpers) is ended with it. While it runs, its group is in a
// registry that KillChildProcessGroups ends from a signal handler; the
// registry grows with the children running at once, so none is left out.
// One object is for one thread at a time; any number may run on as many threads.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is stopped (Stop) and reaped.
  ~ChildProcess();

  // Starts argv[0] (searched on PATH) with argv. 0, or the errno of the failure.
  int Start(const std::vector<std::string>& argv, const ChildOptions& options = {});
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The write end of the pipe to the child's standard input, or -1.
  int input() const { return input_; }
  // Closes it: the child reads the end of its input.
  void CloseInput();

  enum class Outcome { kExited, kSignalled, kTimedOut, kLost };
  struct Ending {
    Outcome outcome = Outcome::kExited;
    int code = 0;  // exit status (kExited) or signal number (kSignalled)
  };
  // Waits at most timeout for the child to end and reaps it; on kTimedOut it
  // still runs.
  Ending WaitFor(std::chrono::milliseconds timeout);

  // Ends the whole group: SIGTERM, up to grace for the child to go, then
  // SIGKILL for whatever of the group is left; reaps the child.
  void Stop(std::chrono::milliseconds grace = kStopGrace);

  static constexpr std::chrono::milliseconds kStopGrace{1000};

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::atomic<pid_t>* slot_ = nullptr;  // the child's group in the registry of running groups
};

// Ends the process groups of every child still running: SIGTERM, a short
// pause, SIGKILL. Async-signal-safe, for the handlers of the signals that end
// the program.
void KillChildProcessGroups();

// What a signal that ends the program does first: the child process groups
// ended (KillChildProcessGroups) and the temporary files of unfinished
// writes removed (RemoveTemporaryFiles). Async-signal-safe.
void CleanUpForEnd();

// For a program without handlers of its own (batch mode): SIGINT, SIGTERM,
// SIGHUP and SIGQUIT clean up (CleanUpForEnd) and then end the program as
// they would have. A signal that is ignored stays ignored.
void CleanUpOnEndSignals();

}  // namespace ventaro
