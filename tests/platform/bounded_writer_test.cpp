// A shared descriptor (standard output) written with a time-out: a regular
// file takes everything at once, a pipe is still waited on and given pieces.
#include "platform/bounded_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

using std::chrono::milliseconds;

// More than a pipe holds, so that a pipe must be read while it is written.
const std::string& Big() {
  static const std::string big = [] {
    std::string s;
    for (int i = 0; s.size() < (1 << 20); ++i) s += std::to_string(i) + "\r\n";
    return s;
  }();
  return big;
}

TEST(SharedBoundedWriter, ARegularFileAndAReadPipeGetEveryByteInOrder) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(BoundedWriter(file, milliseconds(0), true).Write("head\r\n").outcome, BoundedWriter::Outcome::kDone);
  ASSERT_EQ(BoundedWriter(file, milliseconds(0), true).Write(Big()).outcome, BoundedWriter::Outcome::kDone);
  ::close(file);
  EXPECT_TRUE(ReadWholeFile(path) == "head\r\n" + Big());

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  std::string got;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      got.append(buffer, static_cast<std::size_t>(n));
  });
  const BoundedWriter::Outcome piped = BoundedWriter(pipeFds[1], milliseconds(5000), true).Write(Big()).outcome;
  ::close(pipeFds[1]);
  reader.join();
  ::close(pipeFds[0]);
  EXPECT_EQ(piped, BoundedWriter::Outcome::kDone);
  EXPECT_TRUE(got == Big());
}

TEST(SharedBoundedWriter, APipeNobodyReadsStillTimesOut) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  EXPECT_EQ(BoundedWriter(pipeFds[1], milliseconds(100), true).Write(Big()).outcome, BoundedWriter::Outcome::kTimedOut);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

}  // namespace
}  // namespace ventaro
