// A closed standard descriptor is taken by /dev/null before any file is opened.
#include "app/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ventaro {
namespace {

bool IsDevNull(int fd) {
  struct stat got {}, null {};
  return ::fstat(fd, &got) == 0 && ::stat("/dev/null", &null) == 0 && got.st_rdev == null.st_rdev &&
         S_ISCHR(got.st_mode);
}

// In a child with the given descriptors closed: each of 0..2 is open
// afterwards, a closed one on /dev/null where using it fails as before (no
// reading standard input, no writing standard output or error), and the next
// file opened gets a descriptor above 2. The exit status tells which check
// failed.
int ChildStatus(std::initializer_list<int> closed) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (int fd : closed) ::close(fd);
    if (!OpenMissingStandardDescriptors()) ::_exit(10);
    for (int fd = 0; fd <= 2; ++fd) {
      const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
      if (::fcntl(fd, F_GETFD) == -1) ::_exit(20 + fd);
      if (!wasClosed) continue;
      if (!IsDevNull(fd)) ::_exit(30 + fd);
      char byte = 'x';
      const bool used = fd == 0 ? ::read(fd, &byte, 1) >= 0 : ::write(fd, &byte, 1) >= 0;
      if (used || errno != EBADF) ::_exit(40 + fd);
    }
    const int file = ::open("/dev/zero", O_RDONLY);
    ::_exit(file > 2 ? 0 : 50);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNull) {
  EXPECT_EQ(ChildStatus({}), 0);
  EXPECT_EQ(ChildStatus({2}), 0);
  EXPECT_EQ(ChildStatus({1}), 0);
  EXPECT_EQ(ChildStatus({0, 2}), 0);
  EXPECT_EQ(ChildStatus({0, 1, 2}), 0);
}

}  // namespace
}  // namespace ventaro
