// The file services under the dialogs, on a real temporary directory.
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "fixtures/temp_dir.h"
#include "platform/error_trap.h"

namespace ventaro {
namespace {

using FileSystemTest = TempDirTest;

TEST_F(FileSystemTest, ListsOrdinaryFilesOfTheExtensionWhateverTheirCase) {
  for (const char* name : {"CASE1.CAS", "case2.cas", "Mixed.Cas", "NOTE.TXT", "A.CASE", "B.CA", ".CAS", ".hidden.CAS"})
    Write(name, "x");
  std::filesystem::create_directory("DIR.CAS");
  std::vector<std::string> names = ListFiles(".CAS");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CASE1.CAS", "Mixed.Cas", "case2.cas"}));
  EXPECT_TRUE(ListFiles(".UNI").empty());
}

TEST_F(FileSystemTest, ListsAtMostTheLimit) {
  for (int i = 0; i < 120; ++i) Write("F" + std::to_string(i) + ".CAS", "x");
  EXPECT_EQ(ListFiles(".CAS").size(), 100u);
  EXPECT_EQ(ListFiles(".CAS", 120).size(), 120u);
}

TEST_F(FileSystemTest, FileNameForFindsAnExistingNameOfAnotherCase) {
  Write("lower.cas", "x");
  Write("BOTH.CAS", "x");
  Write("both.cas", "x");
  EXPECT_EQ(FileNameFor("lower", ".CAS"), "lower.cas");
  EXPECT_EQ(FileNameFor("LOWER", ".CAS"), "lower.cas");
  EXPECT_EQ(FileNameFor("both", ".CAS"), "both.cas");  // the base name's own case first
  EXPECT_EQ(FileNameFor("Both", ".CAS"), "BOTH.CAS");
  EXPECT_EQ(FileNameFor("new", ".CAS"), "new.CAS");
}

TEST_F(FileSystemTest, ReadFailuresAreDiskTroubleNamingThePath) {
  std::filesystem::create_directory("FOLDER.CAS");
  ASSERT_EQ(::mkfifo("PIPE.CAS", 0600), 0);
  for (const char* path : {"MISSING.CAS", "FOLDER.CAS", "PIPE.CAS"}) {
    try {
      ReadFileText(path);
      ADD_FAILURE() << path << " was read";
    } catch (const TrapError& e) {
      EXPECT_EQ(e.code(), trap::kDiskNotReady);
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// One read for a file no larger than it was when opened; every byte, up to the
// limit, of one that grew since, or whose size says nothing (a /proc file is
// regular and of size 0).
TEST_F(FileSystemTest, AFileIsReadWholeUpToTheLimitWhateverItsSizeSaid) {
  const std::string big(20000, 'b');
  struct Case {
    const char* name;
    std::string contents;
    std::string grown;  // appended once the file is open
    std::size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"EMPTY.CAS", "", "", 100, ""},
      {"SMALL.CAS", "abc\r\n", "", 100, "abc\r\n"},
      {"LIMIT.CAS", "abcdef", "", 6, "abcdef"},
      {"CUT.CAS", "abcdefgh", "", 5, "abcde"},
      {"GROWN.CAS", "abc", big, 1 << 20, "abc" + big},
      {"GROWNCUT.CAS", "abc", big, 10005, ("abc" + big).substr(0, 10005)},
  };
  std::string text = "what the buffer held before";
  for (const Case& c : cases) {
    Write(c.name, c.contents);
    FileReader file(c.name);
    if (!c.grown.empty()) {
      const int fd = ::open(c.name, O_WRONLY | O_APPEND);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, c.grown.data(), c.grown.size()), static_cast<ssize_t>(c.grown.size()));
      ::close(fd);
    }
    file.ReadAll(text, c.limit);
    EXPECT_EQ(text, c.expected) << c.name;
  }
  std::string status;
  FileReader("/proc/self/status").ReadAll(status, 1 << 20);
  EXPECT_NE(status.find("\nPid:"), std::string::npos) << status.size();
}
TEST_F(FileSystemTest, SafeWriteReplacesTheFileAndLeavesNothingElse) {
  Write("A.CAS", "old contents");
  WriteFileSafely("A.CAS", "new\r\n");
  EXPECT_EQ(Read("A.CAS"), "new\r\n");
  WriteFileSafely("B.CAS", "");
  EXPECT_EQ(Read("B.CAS"), "");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.CAS", "B.CAS"}));
}

TEST_F(FileSystemTest, AWriteBeyondTheFileSizeLimitIsDiskFullAndKeepsTheOldFileWhole) {
  // 0 is `ulimit -f 0`: not even the first byte fits.
  for (rlim_t bytes : {rlim_t{0}, rlim_t{100}}) {
    Write("A.CAS", "the old case");
    const std::string big(4096, 'x');
    int code = 0;
    {
      FileSizeLimit limit(bytes);
      try {
        WriteFileSafely("A.CAS", big);
      } catch (const TrapError& e) {
        code = e.code();
      }
    }
    EXPECT_EQ(code, trap::kDiskFull) << bytes;
    EXPECT_EQ(Read("A.CAS"), "the old case") << bytes;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A.CAS"})) << "the temporary file is gone, limit " << bytes;
  }
}

// A process id that no process has: a child that has ended and been reaped.
pid_t EndedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

TEST_F(FileSystemTest, SavingRemovesOnlyTheTemporaryFilesOfEndedRuns) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string self = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {".ventaro-" + dead + "-0.tmp", true},
      {".ventaro-" + dead + "-17.tmp", true},
      {".ventaro-" + self + "-5.tmp", false},  // this run
      {".ventaro-1-0.tmp", false},             // a process that runs
      {".ventaro-" + dead + "-0.tmp.bak", false},
      {".ventaro-" + dead + ".tmp", false},
      {".ventaro-" + dead + "-.tmp", false},
      {".ventaro--0.tmp", false},
      {".ventaro-x" + dead + "-0.tmp", false},
      {"ventaro-" + dead + "-0.tmp", false},
      {".VENTARO-" + dead + "-0.tmp", false},
  };
  for (const Case& c : cases) Write(c.name, "a complete case");
  std::filesystem::create_directory(".ventaro-" + dead + "-1.tmp");  // not a file
  WriteFileSafely("B.CAS", "new");
  for (const Case& c : cases) EXPECT_EQ(Exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(".ventaro-" + dead + "-1.tmp"));
  EXPECT_EQ(Read("B.CAS"), "new");
}

// A save through a symbolic link replaces the file it leads to, by a
// temporary file beside that file, and the link stays a link: a relative
// link, an absolute one into another directory, a chain, and a link to a
// file not there yet.
TEST_F(FileSystemTest, SavingThroughASymbolicLinkReplacesItsTarget) {
  namespace fs = std::filesystem;
  fs::create_directory("shared");
  Write("shared/PLANT.CAS", "old");
  ::chmod("shared/PLANT.CAS", 0640);
  const std::string absolute = (fs::current_path() / "shared/PLANT.CAS").string();
  struct Case {
    const char* why;
    std::vector<std::pair<std::string, std::string>> links;  // name, where it points
  };
  const Case cases[] = {
      {"relative", {{"A.CAS", "shared/PLANT.CAS"}}},
      {"absolute", {{"A.CAS", absolute}}},
      {"a chain", {{"A.CAS", "B.CAS"}, {"B.CAS", "shared/LINK.CAS"}, {"shared/LINK.CAS", "PLANT.CAS"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    Write("shared/PLANT.CAS", "old");
    for (const auto& [name, to] : k.links) fs::create_symlink(to, name);
    WriteFileSafely("A.CAS", "new");
    EXPECT_EQ(Read("shared/PLANT.CAS"), "new");
    EXPECT_EQ(fs::status("shared/PLANT.CAS").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const auto& [name, to] : k.links) {
      EXPECT_TRUE(fs::is_symlink(name)) << name;
      EXPECT_EQ(fs::read_symlink(name), to) << name;
      fs::remove(name);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"shared"}));
    std::vector<std::string> inShared;
    for (const auto& e : fs::directory_iterator("shared")) inShared.push_back(e.path().filename().string());
    EXPECT_EQ(inShared, std::vector<std::string>{"PLANT.CAS"}) << "no temporary file left beside the target";
  }
  // A link to a name that does not exist yet: the save makes that file.
  fs::create_symlink("shared/NEW.CAS", "N.CAS");
  WriteFileSafely("N.CAS", "first");
  EXPECT_TRUE(fs::is_symlink("N.CAS"));
  EXPECT_EQ(Read("shared/NEW.CAS"), "first");
  // A streamed save that is never committed leaves the target as it was.
  {
    SafeFileWriter writer("N.CAS");
    writer.Write("half");
  }
  EXPECT_EQ(Read("shared/NEW.CAS"), "first");
}

TEST_F(FileSystemTest, ALinkThatLeadsNowhereUsableIsRefusedNamingTheLink) {
  namespace fs = std::filesystem;
  fs::create_symlink("LOOP2.CAS", "LOOP1.CAS");
  fs::create_symlink("LOOP1.CAS", "LOOP2.CAS");
  fs::create_symlink("missing/dir/X.CAS", "NOWHERE.CAS");
  fs::create_directory("D");
  fs::create_symlink("D", "DIR.CAS");
  for (const char* name : {"LOOP1.CAS", "NOWHERE.CAS", "DIR.CAS"}) {
    try {
      WriteFileSafely(name, "x");
      ADD_FAILURE() << name << " was written";
    } catch (const TrapError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("cannot write ") + name), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(name)) << name;
  }
  EXPECT_TRUE(fs::is_empty("D"));
}

TEST_F(FileSystemTest, WritingOverADirectoryFails) {
  std::filesystem::create_directory("D.CAS");
  EXPECT_THROW(WriteFileSafely("D.CAS", "x"), TrapError);
  EXPECT_TRUE(std::filesystem::is_directory("D.CAS"));
}

TEST_F(FileSystemTest, AStreamedFileReplacesTheOldOneOnlyWhenCommitted) {
  Write("A.CAS", "the old case");
  {
    SafeFileWriter writer("A.CAS");
    EXPECT_TRUE(writer.replaces());
    writer.Write("the new ");
    writer.Write("case");
    EXPECT_EQ(Read("A.CAS"), "the old case");
    writer.Commit();
  }
  EXPECT_EQ(Read("A.CAS"), "the new case");
  {
    SafeFileWriter abandoned("A.CAS");
    abandoned.Write("half a case");
  }
  EXPECT_EQ(Read("A.CAS"), "the new case");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.CAS"}));
}

mode_t FileType(const std::string& path, bool follow = true) {
  struct stat st {};
  if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return 0;
  return st.st_mode & S_IFMT;
}

// The trap code of writing text to path, 0 when it went through.
int WriteCode(const std::string& path, std::string_view text,
              std::chrono::milliseconds timeout = kDefaultWriteTimeout) {
  try {
    WriteFileSafely(path, text, timeout);
  } catch (const TrapError& e) {
    return e.code();
  }
  return 0;
}

// A device, a FIFO or a socket under the name is never replaced by a file:
// the first two are written into, a socket is refused.
TEST_F(FileSystemTest, WhatIsNotARegularFileIsWrittenIntoOrRefusedNeverReplaced) {
  constexpr std::chrono::milliseconds kShort{200};
  EXPECT_EQ(WriteCode("/dev/null", "a table"), 0);
  EXPECT_EQ(FileType("/dev/null"), S_IFCHR);
  ASSERT_EQ(::symlink("/dev/null", "NULL.CAS"), 0);
  EXPECT_EQ(WriteCode("NULL.CAS", "a case"), 0);
  EXPECT_EQ(FileType("NULL.CAS", false), S_IFLNK);
  EXPECT_EQ(FileType("/dev/null"), S_IFCHR);
  EXPECT_EQ(WriteCode("/dev/full", "a case"), trap::kDiskFull);
  EXPECT_EQ(FileType("/dev/full"), S_IFCHR);

  ASSERT_EQ(::mkfifo("PIPE.CAS", 0600), 0);
  EXPECT_EQ(WriteCode("PIPE.CAS", "nobody reads", kShort), trap::kDiskNotReady) << "a FIFO without a reader";
  const int reader = ::open("PIPE.CAS", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteCode("PIPE.CAS", "for the reader", kShort), 0);
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 14);
  EXPECT_STREQ(got, "for the reader");
  EXPECT_EQ(WriteCode("PIPE.CAS", std::string(1 << 20, 'x'), kShort), trap::kDiskNotReady)
      << "a reader that does not read";
  ::close(reader);
  EXPECT_EQ(FileType("PIPE.CAS"), S_IFIFO);

  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "SOCKET.CAS");
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(WriteCode("SOCKET.CAS", "x"), trap::kDiskNotReady);
  EXPECT_EQ(FileType("SOCKET.CAS"), S_IFSOCK);
  ::close(sock);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NULL.CAS", "PIPE.CAS", "SOCKET.CAS"})) << "no temporary file left";
}

TEST_F(FileSystemTest, SameFileIsTheSameDeviceAndInode) {
  Write("A.CAS", "a");
  Write("B.CAS", "a");
  ASSERT_EQ(::link("A.CAS", "LINK.CAS"), 0);
  ASSERT_EQ(::symlink("A.CAS", "SYM.CAS"), 0);
  EXPECT_TRUE(SameFile("A.CAS", "./LINK.CAS"));
  EXPECT_TRUE(SameFile("SYM.CAS", "A.CAS"));
  EXPECT_FALSE(SameFile("A.CAS", "B.CAS"));
  EXPECT_FALSE(SameFile("A.CAS", "MISSING.CAS"));
  const int fd = ::open("A.CAS", O_RDONLY);
  EXPECT_TRUE(SameFile(fd, "LINK.CAS"));
  EXPECT_FALSE(SameFile(fd, "B.CAS"));
  ::close(fd);
}

TEST(FileErrors, MapToTheTrapCodes) {
  EXPECT_EQ(TrapCodeForErrno(ENOSPC), trap::kDiskFull);
  EXPECT_EQ(TrapCodeForErrno(EDQUOT), trap::kDiskFull);
  EXPECT_EQ(TrapCodeForErrno(EFBIG), trap::kDiskFull) << "the file-size limit";
  EXPECT_EQ(TrapCodeForErrno(EIO), trap::kDiskMedia);
  for (int err : {EACCES, ENOENT, EROFS, EPERM}) EXPECT_EQ(TrapCodeForErrno(err), trap::kDiskNotReady) << err;
}

TEST(FileNames, OnlyPlainNamesInTheCurrentDirectory) {
  for (const char* good : {"CASE1", "a", "my case", "A-B_C", "12345678"}) EXPECT_TRUE(IsPlainFileName(good)) << good;
  for (const char* bad : {"", ".", "..", "a/b", "/etc", "..\\x", "C:X", "a*", "a?", "a\"b", "a<b", "a|b", "a\tb"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

// Every batch behaviour holds for both kinds of file: unnamed ones linked in
// place, and the named temporary files they fall back to.
class SafeFileBatchTest : public ::testing::TestWithParam<SafeFileBatch::Kind>, public InTempDir {
 protected:
  static SafeFileBatch::Kind Kind() { return GetParam(); }
  static bool Unnamed() { return GetParam() == SafeFileBatch::Kind::kUnnamedWherePossible; }
  // The temporary files of ours to be seen in dir.
  static std::size_t Temporaries(const std::string& dir) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      n += e.path().filename().string().starts_with(".ventaro-");
    return n;
  }
};

INSTANTIATE_TEST_SUITE_P(Kinds, SafeFileBatchTest,
                         ::testing::Values(SafeFileBatch::Kind::kUnnamedWherePossible, SafeFileBatch::Kind::kNamedOnly),
                         [](const auto& info) {
                           return info.param == SafeFileBatch::Kind::kNamedOnly ? "Named" : "Unnamed";
                         });

TEST_P(SafeFileBatchTest, OldFilesStayWholeUntilCommitAndNothingElseIsLeft) {
  Write("A.CAS", "old");
  Write(".ventaro-999999999-3.tmp", "left by a killed run");
  {
    SafeFileBatch batch(".", true, Kind());
    EXPECT_FALSE(Exists(".ventaro-999999999-3.tmp")) << "stale temporary files go first";
    batch.Write("A.CAS", "new A");
    batch.Write("B.CAS", "new B");
    EXPECT_EQ(batch.pending(), 2u);
    EXPECT_EQ(Read("A.CAS"), "old");
    EXPECT_FALSE(Exists("B.CAS"));
    EXPECT_TRUE(batch.Commit().empty());
    EXPECT_EQ(Read("A.CAS"), "new A");
    EXPECT_EQ(Read("B.CAS"), "new B");
    batch.Write("C.CAS", "never committed");
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.CAS", "B.CAS"}));
}

// A replaced file is swapped out and a later file of the run written over
// it: every name gets its own new contents and mode, a longer old text
// leaves nothing behind, a file that another name also leads to is never
// written over, and nothing is left at the end.
TEST_P(SafeFileBatchTest, ReplacedFilesAreReusedOnlyWhereNothingElseLeadsToThem) {
  Write("A.CAS", "old A, a long text that the new one is shorter than");
  Write("B.CAS", "old B");
  Write("C.CAS", "old C");
  Write("D.CAS", "old D");
  ::chmod("B.CAS", 0600);
  ASSERT_EQ(::link("C.CAS", "KEPT"), 0);  // C's old file has a second name
  {
    SafeFileBatch batch(".", true, Kind());
    batch.Write("A.CAS", "new A");
    batch.Write("C.CAS", "new C");
    EXPECT_TRUE(batch.Commit().empty());
    EXPECT_EQ(Temporaries("."), 2u) << "the two old files kept for reuse";
    batch.Write("B.CAS", "new B");  // over one of them
    batch.Write("D.CAS", "new D");  // over the other, or a new file where it is KEPT's
    batch.Write("E.CAS", "new E");
    EXPECT_EQ(Read("B.CAS"), "old B");
    EXPECT_TRUE(batch.Commit().empty());
    for (const char* name : {"A", "B", "C", "D", "E"})
      EXPECT_EQ(Read(std::string(name) + ".CAS"), "new " + std::string(name)) << name;
    EXPECT_EQ(Read("KEPT"), "old C") << "a file another name leads to is never written over";
    struct stat st {};
    ASSERT_EQ(::stat("B.CAS", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the mode of the file it replaces";
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.CAS", "B.CAS", "C.CAS", "D.CAS", "E.CAS", "KEPT"}));
}

TEST_P(SafeFileBatchTest, ALinkIsWrittenThroughIntoItsTarget) {
  namespace fs = std::filesystem;
  fs::create_directory("out");
  fs::create_directory("elsewhere");
  Write("elsewhere/T.CAS", "old T");
  Write("out/U.CAS", "old U");
  fs::create_symlink("../elsewhere/T.CAS", "out/T.CAS");
  fs::create_symlink("U.CAS", "out/V.CAS");
  SafeFileBatch batch("out", true, Kind());
  batch.Write("T.CAS", "new T");
  batch.Write("V.CAS", "new U");
  EXPECT_EQ(Read("elsewhere/T.CAS"), "old T");
  EXPECT_TRUE(batch.Commit().empty());
  EXPECT_EQ(Read("elsewhere/T.CAS"), "new T");
  EXPECT_EQ(Read("out/U.CAS"), "new U");
  EXPECT_TRUE(fs::is_symlink("out/T.CAS"));
  EXPECT_TRUE(fs::is_symlink("out/V.CAS"));
  EXPECT_EQ(fs::directory_iterator("elsewhere")->path().filename(), "T.CAS");
  std::size_t inOut = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("out")) ++inOut;
  EXPECT_EQ(inOut, 3u);
}

TEST_P(SafeFileBatchTest, WhatIsNotARegularFileIsNotWrittenIntoOrReplaced) {
  std::filesystem::create_directory("DIR.CAS");
  ASSERT_EQ(::mkfifo("PIPE.CAS", 0600), 0);
  SafeFileBatch batch(".", true, Kind());
  EXPECT_THROW(batch.Write("DIR.CAS", "x"), TrapError);
  EXPECT_THROW(batch.Write("PIPE.CAS", "x"), TrapError);
  EXPECT_TRUE(batch.Commit().empty());
  EXPECT_TRUE(std::filesystem::is_directory("DIR.CAS"));
  EXPECT_TRUE(std::filesystem::is_fifo("PIPE.CAS"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DIR.CAS", "PIPE.CAS"}));
}

// Without replace, a name taken since the file was written (another run, a
// save from the program) keeps its file: the name fails, the rest go in.
TEST_P(SafeFileBatchTest, WithoutReplaceANameTakenMeanwhileIsNotReplaced) {
  SafeFileBatch batch(".", false, Kind());
  batch.Write("A.CAS", "from the list");
  batch.Write("B.CAS", "from the list");
  Write("A.CAS", "saved meanwhile");
  const std::vector<SafeFileBatch::Failure> failures = batch.Commit();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].name, "A.CAS");
  EXPECT_EQ(failures[0].error, "A.CAS exists; not replaced");
  EXPECT_EQ(Read("A.CAS"), "saved meanwhile");
  EXPECT_EQ(Read("B.CAS"), "from the list");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.CAS", "B.CAS"}));
}

// A signal that ends the program removes the temporary files of the batch
// and of a streamed write that are not yet in place, and only those. Unnamed
// files are not to be seen at all; they go with the process.
TEST_P(SafeFileBatchTest, AnEndSignalRemovesTheTemporaryFilesNotYetInPlace) {
  std::filesystem::create_directory("out");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    ::close(ready[0]);
    struct sigaction sa {};
    sa.sa_handler = [](int sig) {
      RemoveTemporaryFiles();
      ::signal(sig, SIG_DFL);
      ::raise(sig);
    };
    ::sigaction(SIGTERM, &sa, nullptr);
    SafeFileBatch batch("out", false, Kind());
    batch.Write("DONE.CAS", "committed");
    if (!batch.Commit().empty()) ::_exit(90);
    for (int i = 0; i < 300; ++i) batch.Write("R" + std::to_string(i) + ".CAS", "pending");
    SafeFileWriter table("table.csv");
    table.Write("streamed");
    if (::write(ready[1], "x", 1) != 1) ::_exit(91);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char c = 0;
  const bool readied = ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  const std::size_t temporaries = Temporaries("out");
  ::kill(program, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  ASSERT_TRUE(readied) << status;
  EXPECT_EQ(temporaries, Unnamed() ? 0u : 300u) << "the files are there before the signal";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"out"}));
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator("out")) out.push_back(e.path().filename().string());
  EXPECT_EQ(out, (std::vector<std::string>{"DONE.CAS"}));
}

// An end signal handled on one thread while others are making temporary
// files: none is left, not even one made just after the others were removed.
TEST_F(TempDirTest, TheEndRemovesTheTemporaryFilesOtherThreadsAreMaking) {
  std::filesystem::create_directory("out");
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    SafeFileBatch batch("out", true, SafeFileBatch::Kind::kNamedOnly);
    std::atomic<int> made{0};
    std::vector<std::thread> makers;
    for (int t = 0; t < 4; ++t)
      makers.emplace_back([&batch, &made, t] {
        try {
          for (int i = 0;; ++i) {
            batch.Write("T" + std::to_string(t) + "-" + std::to_string(i) + ".CAS", "pending");
            ++made;
          }
        } catch (const TrapError&) {
          // The end: no more files are made.
        }
      });
    while (made.load() < 400) std::this_thread::yield();
    RemoveTemporaryFiles();
    ::_exit(0);  // as the signal's end: the threads are stopped where they are
  }
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator("out")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

// What appears under a name between its Write and the Commit has taken the
// name: without replace it stays, be it a file or a link; with replace it is
// replaced (a link itself, as a rename replaces it).
TEST_P(SafeFileBatchTest, WhatAppearsMeanwhileHasTakenTheName) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool replace;
    bool link;            // a link to ../elsewhere/T.CAS appears, else a file
    bool targetExists;    // ../elsewhere/T.CAS is there
    std::string failure;  // of the name, "" for none
    const char* inName;   // what the name then reads, nullptr for a dangling link
  };
  const Case cases[] = {
      {"a dangling link, without replace", false, true, false, "A.CAS exists; not replaced", nullptr},
      {"a link to a file, without replace", false, true, true, "A.CAS exists; not replaced", "old"},
      {"a file, without replace", false, false, false, "A.CAS exists; not replaced", "old"},
      {"a link to a file, with replace", true, true, true, "", "new"},
      {"a dangling link, with replace", true, true, false, "", "new"},
      {"a file, with replace", true, false, false, "", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("out");
    fs::remove_all("elsewhere");
    fs::create_directory("out");
    fs::create_directory("elsewhere");
    SafeFileBatch batch("out", c.replace, Kind());
    batch.Write("A.CAS", "new");
    batch.Write("B.CAS", "new B");
    if (c.targetExists) Write("elsewhere/T.CAS", "old");
    if (c.link)
      fs::create_symlink("../elsewhere/T.CAS", "out/A.CAS");
    else
      Write("out/A.CAS", "old");
    const std::vector<SafeFileBatch::Failure> failures = batch.Commit();
    ASSERT_EQ(failures.size(), c.failure.empty() ? 0u : 1u);
    if (!c.failure.empty()) {
      EXPECT_EQ(failures[0].error, c.failure);
    }
    EXPECT_EQ(fs::is_symlink("out/A.CAS"), c.link && !c.replace);
    if (c.inName) {
      EXPECT_EQ(Read("out/A.CAS"), c.inName);
    }
    EXPECT_EQ(fs::exists("elsewhere/T.CAS"), c.targetExists);
    if (c.targetExists) {
      EXPECT_EQ(Read("elsewhere/T.CAS"), "old") << "a link's target is not written";
    }
    EXPECT_EQ(Read("out/B.CAS"), "new B");
    EXPECT_EQ(Temporaries("out") + Temporaries("elsewhere"), 0u);
  }
}

// Unnamed files wait open until the commit, at most half the limit on open
// files of them; the files past that go to named temporary files, and the
// batch says it is full.
TEST_F(TempDirTest, UnnamedFilesAreUnseenUntilCommitAndHeldToHalfTheOpenFileLimit) {
  const int probe = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
  ::close(probe);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::vector<std::string> seen;
  bool fullAt31 = true, fullAt32 = false;
  std::vector<SafeFileBatch::Failure> failures;
  {
    SafeFileBatch batch(".", false);
    for (int i = 0; i < 40; ++i) {
      batch.Write("F" + std::to_string(i) + ".CAS", "file " + std::to_string(i));
      if (i == 30) fullAt31 = batch.full();
      if (i == 31) fullAt32 = batch.full();
    }
    seen = Entries();
    failures = batch.Commit();
    EXPECT_FALSE(batch.full()) << "the descriptors are let go by the commit";
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(fullAt31);
  EXPECT_TRUE(fullAt32);
  ASSERT_EQ(seen.size(), 8u) << "only the files past the 32 held have names before the commit";
  for (const std::string& name : seen) EXPECT_TRUE(name.starts_with(".ventaro-")) << name;
  EXPECT_TRUE(failures.empty());
  const std::vector<std::string> entries = Entries();
  ASSERT_EQ(entries.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(Read("F" + std::to_string(i) + ".CAS"), "file " + std::to_string(i));
}

}  // namespace
}  // namespace ventaro
