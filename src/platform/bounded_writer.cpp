#include "platform/bounded_writer.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ventaro {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

BoundedWriter::BoundedWriter(int fd, milliseconds timeout, bool shared)
    : fd_(fd), timeout_(timeout), shared_(shared), waited_(shared) {
  struct stat st {};
  if (shared_ && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) waited_ = false;
  if (!shared_) {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK)) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  }
}

bool BoundedWriter::WaitWritable(int fd, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Rounded up, so that the wait is never shorter than the time-out.
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, INT_MAX)));
    if (ready > 0) return true;  // writable, or an error the write will report
    if (ready == 0 && Clock::now() >= deadline) return false;
    if (ready == 0) continue;
    if (errno != EINTR) return true;
  }
}

BoundedWriter::Result BoundedWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (waited_ && !WaitWritable(fd_, timeout_)) return {Outcome::kTimedOut, 0};
    const std::size_t want = waited_ ? std::min<std::size_t>(bytes.size(), PIPE_BUF) : bytes.size();
    const ssize_t n = ::write(fd_, bytes.data(), want);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitWritable(fd_, timeout_)) return {Outcome::kTimedOut, 0};
        continue;
      }
      return {Outcome::kFailed, errno};
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace ventaro
