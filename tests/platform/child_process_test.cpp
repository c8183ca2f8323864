// Child processes in groups of their own: started, fed, waited for, stopped.
#include "platform/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/bounded_writer.h"

namespace ventaro {
namespace {

using std::chrono::milliseconds;

class ChildProcessTest : public ::testing::Test {
 protected:
  // A shell script in the test directory.
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = dir.File(name);
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
  }
  // A script that starts a sleep of its own in the background, writes the
  // sleep's id to the file tag, and waits.
  std::string Parent(const std::string& tag) {
    return Script(tag + ".sh", "sleep 30 &\necho $! > " + dir.File(tag) + ".tmp\nmv " + dir.File(tag) + ".tmp " +
                                   dir.File(tag) + "\nwait");
  }
  // The id written to the file, once it is there (at most a few seconds).
  pid_t IdIn(const std::string& tag) {
    for (int i = 0; i < 500; ++i) {
      pid_t pid = 0;
      if (std::ifstream(dir.File(tag)) >> pid) return pid;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return 0;
  }
  // No longer running: gone, or a zombie that nobody has reaped yet.
  static bool Gone(pid_t pid) {
    for (int i = 0; i < 300; ++i) {
      if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
      std::string stat;
      std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
      const std::size_t close = stat.rfind(')');
      if (close != std::string::npos && stat.size() > close + 2 && stat[close + 2] == 'Z') return true;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  }
  TempDir dir;
};

TEST_F(ChildProcessTest, StopEndsWhatTheChildStartedToo) {
  for (bool newSession : {false, true}) {
    ChildProcess child;
    ASSERT_EQ(child.Start({"sh", Parent("sleep")}, {false, newSession}), 0);
    EXPECT_EQ(::getpgid(child.pid()), child.pid()) << "a group of its own";
    EXPECT_NE(::getpgid(child.pid()), ::getpgid(0));
    const pid_t grandchild = IdIn("sleep");
    ASSERT_GT(grandchild, 0);
    child.Stop();
    EXPECT_FALSE(child.running());
    EXPECT_TRUE(Gone(grandchild)) << "session " << newSession;
    ::unlink(dir.File("sleep").c_str());
  }
}

TEST_F(ChildProcessTest, WaitingTellsHowTheChildEnded) {
  struct Case {
    std::string body;
    ChildProcess::Outcome outcome;
    int code;
  };
  const Case cases[] = {
      {"exit 0", ChildProcess::Outcome::kExited, 0},
      {"exit 3", ChildProcess::Outcome::kExited, 3},
      {"kill -TERM $$", ChildProcess::Outcome::kSignalled, SIGTERM},
      {"sleep 30", ChildProcess::Outcome::kTimedOut, 0},
  };
  for (const Case& c : cases) {
    ChildProcess child;
    ASSERT_EQ(child.Start({Script("case.sh", c.body)}), 0);
    const auto start = std::chrono::steady_clock::now();
    const ChildProcess::Ending end = child.WaitFor(milliseconds(300));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.body;
    EXPECT_EQ(end.outcome, c.outcome) << c.body;
    EXPECT_EQ(end.code, c.code) << c.body;
    EXPECT_EQ(child.running(), c.outcome == ChildProcess::Outcome::kTimedOut) << c.body;
  }
}

TEST_F(ChildProcessTest, TheChildReadsWhatIsWrittenToItsInput) {
  ChildProcess child;
  ASSERT_EQ(child.Start({"sh", "-c", "cat > " + dir.File("got")}), 0);
  EXPECT_EQ(BoundedWriter(child.input(), milliseconds(2000)).Write("two\r\nlines\r\n").outcome,
            BoundedWriter::Outcome::kDone);
  child.CloseInput();
  const ChildProcess::Ending end = child.WaitFor(milliseconds(5000));
  EXPECT_EQ(end.outcome, ChildProcess::Outcome::kExited);
  EXPECT_EQ(ReadWholeFile(dir.File("got")), "two\r\nlines\r\n");
}

TEST_F(ChildProcessTest, AMissingCommandIsAnErrorNumber) {
  ChildProcess child;
  EXPECT_EQ(child.Start({dir.File("no-such-command")}), ENOENT);
  EXPECT_FALSE(child.running());
  EXPECT_EQ(child.input(), -1);
}

TEST_F(ChildProcessTest, KillChildProcessGroupsEndsEveryRunningGroup) {
  ChildProcess a, b;
  ASSERT_EQ(a.Start({"sh", Parent("a")}), 0);
  ASSERT_EQ(b.Start({"sh", Parent("b")}, {true, true}), 0);
  const pid_t sleepA = IdIn("a"), sleepB = IdIn("b");
  ASSERT_GT(sleepA, 0);
  ASSERT_GT(sleepB, 0);
  KillChildProcessGroups();
  EXPECT_TRUE(Gone(a.pid()));
  EXPECT_TRUE(Gone(b.pid()));
  EXPECT_TRUE(Gone(sleepA));
  EXPECT_TRUE(Gone(sleepB));
  EXPECT_EQ(a.WaitFor(milliseconds(2000)).outcome, ChildProcess::Outcome::kSignalled);
}

// A program that ends by a signal ends the groups of its children first, and
// still ends by that signal.
TEST_F(ChildProcessTest, ASignalThatEndsTheProgramEndsTheChildGroups) {
  const std::string parent = Parent("sleep");
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    CleanUpOnEndSignals();
    ChildProcess child;
    if (child.Start({"sh", parent}) != 0) ::_exit(90);
    for (;;) ::pause();
  }
  const pid_t grandchild = IdIn("sleep");
  ASSERT_GT(grandchild, 0);
  ::kill(program, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(Gone(grandchild));
}

// More children at once than the registry's first block, started on several threads: the
// end signal ends every one of them.
TEST_F(ChildProcessTest, TheEndSignalEndsFortyChildGroupsStartedOnFourThreads) {
  constexpr int kThreads = 4, kEach = 10;
  int ids[2];
  ASSERT_EQ(::pipe2(ids, O_CLOEXEC), 0);  // not held open by the sleeps
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    ::close(ids[0]);
    CleanUpOnEndSignals();
    static ChildProcess children[kThreads * kEach];
    std::vector<std::thread> starters;
    std::atomic<bool> failed{false};
    for (int t = 0; t < kThreads; ++t)
      starters.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i)
          if (children[t * kEach + i].Start({"sleep", "300"}) != 0) failed = true;
      });
    for (std::thread& s : starters) s.join();
    if (failed) ::_exit(90);
    for (const ChildProcess& c : children) {
      const pid_t pid = c.pid();
      if (::write(ids[1], &pid, sizeof pid) != sizeof pid) ::_exit(91);
    }
    ::close(ids[1]);
    for (;;) ::pause();
  }
  ::close(ids[1]);
  std::vector<pid_t> children;
  for (pid_t pid; ::read(ids[0], &pid, sizeof pid) == sizeof pid;) children.push_back(pid);
  ::close(ids[0]);
  ASSERT_EQ(children.size(), std::size_t{kThreads * kEach});
  ::kill(program, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  for (pid_t child : children) EXPECT_TRUE(Gone(child)) << child;
  for (pid_t child : children) ::kill(child, SIGKILL);  // none left behind when it fails
}

}  // namespace
}  // namespace ventaro
