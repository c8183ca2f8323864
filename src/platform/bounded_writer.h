#pragma once
#include <chrono>
#include <string_view>

namespace ventaro {

// Writes into a descriptor without ever waiting longer than a time-out for it
// to take anything: a pipe nobody reads, a FIFO whose reader sleeps or a
// stalled device ends the write instead of hanging the program. The clock
// starts again whenever bytes go out, so a slow reader is no time-out while
// it makes progress.
class BoundedWriter {
 public:
  enum class Outcome { kDone, kFailed, kTimedOut };
  struct Result {
    Outcome outcome = Outcome::kDone;
    int error = 0;  // errno when kFailed
  };

  // A descriptor of our own is made non-blocking and waited on when it is
  // full. A shared one (standard output) keeps its mode, since others may use
  // it too: it is waited on first and given at most PIPE_BUF bytes at a time,
  // which a pipe takes at once. A regular file, which is always ready, is
  // given everything at once.
  BoundedWriter(int fd, std::chrono::milliseconds timeout, bool shared = false);

  Result Write(std::string_view bytes);

  // Waits until fd takes bytes, at most timeout. False on time-out.
  static bool WaitWritable(int fd, std::chrono::milliseconds timeout);

 private:
  int fd_;
  std::chrono::milliseconds timeout_;
  bool shared_;
  bool waited_;  // shared, and not a regular file
};

}  // namespace ventaro
