#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct stat;

#include "platform/temporary_files.h"

namespace ventaro {

// Files of the current directory, reached through POSIX calls only. Failures
// are thrown as TrapError (app/error_trap.h) with the path in the detail.

// The names of the ordinary files in the current directory that end in
// extension (".CAS"), the extension's case ignored, in the order the directory
// gives them and at most limit of them. Hidden files and directories are left
// out; an unreadable directory lists nothing.
std::vector<std::string> ListFiles(std::string_view extension, std::size_t limit = 100);

// The name to open for base + extension: the exact name when such a file
// exists, else an existing file whose name differs only in case (so "case1"
// finds "CASE1.CAS" and "case1.cas"), else the exact name.
std::string FileNameFor(std::string_view base, std::string_view extension);

// The contents of a file, at most maxBytes of its start.
std::string ReadFileText(const std::string& path, std::size_t maxBytes = 1 << 20);

// A file read from its start piece by piece, opened as ReadFileText opens it:
// a regular file only, opened without blocking, so that a pipe or a device
// under the name cannot hang the program before it is refused. Failures are
// thrown as TrapError ("cannot read PATH: ...").
class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Up to size bytes into buffer; 0 at the end of the file.
  std::size_t Read(char* buffer, std::size_t size);
  // The rest of the file, at most maxBytes of it, in place of text (whose
  // buffer is kept). A file no larger than when it was opened takes one read:
  // one byte beyond that size is asked for, and a read short of it is the end.
  void ReadAll(std::string& text, std::size_t maxBytes);

 private:
  std::string path_;
  int fd_ = -1;
  std::size_t size_ = 0;  // when opened
};

// How long a FIFO or a device written by name may take nothing before the
// write fails.
inline constexpr std::chrono::milliseconds kDefaultWriteTimeout{30000};

// The one way the program writes a file by name (saves, --output, PDF
// documents). A regular file, or a name that does not exist yet, is replaced
// so that the old file stays whole until the new one is complete: the bytes
// go to a temporary file in the same directory (".ventaro-<pid>-<n>.tmp"),
// which Commit syncs and renames over the old one; the temporary files that
// killed runs left in that directory are removed first. What is not a regular
// file is never replaced: a character device (/dev/null, a printer port) and
// a FIFO are written into, a FIFO only once it has a reader, each with the
// time-out; a directory, a block device or a socket is refused. Failures are
// thrown as TrapError naming the path; an object destroyed without Commit
// leaves the old file as it was. A name that is a symbolic link is written
// through: the file it leads to is replaced (its temporary file in that
// file's directory) and the link stays. A signal that ends the program
// removes the temporary file (RemoveTemporaryFiles).
class SafeFileWriter {
 public:
  explicit SafeFileWriter(const std::string& path, std::chrono::milliseconds timeout = kDefaultWriteTimeout);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  void Write(std::string_view bytes);
  // The file complete: renamed into place (or, for a device or FIFO, closed).
  void Commit();
  // False when the bytes go straight into a device or FIFO.
  bool replaces() const { return !temp_.empty(); }

 private:
  [[noreturn]] void Abandon(int err);
  std::string path_;    // as given, for the messages
  std::string target_;  // where it leads: the file replaced
  std::string temp_;    // the temporary file, empty when writing into path itself
  std::string dir_;
  std::chrono::milliseconds timeout_;
  int fd_ = -1;
  int dirFd_ = -1;  // of dir_, for the mark
  TemporaryFileMark mark_;
};

// A whole file through a SafeFileWriter.
void WriteFileSafely(const std::string& path, std::string_view contents,
                     std::chrono::milliseconds timeout = kDefaultWriteTimeout);

// True when both names lead to one existing file (same device and inode).
bool SameFile(const std::string& a, const std::string& b);
// True when the descriptor is open on the existing file path names.
bool SameFile(int fd, const std::string& path);

// Many files written into one directory as WriteFileSafely writes one, at a
// batch run's pace: the stale temporary files are removed once; each Write
// goes to a file of its own that has no name yet, and Commit brings them all
// to the disk with one sync of the file system (instead of two syncs a file),
// then puts each in place under its name and syncs the directory once. Until
// Commit every old file is whole; an uncommitted file is removed by the
// destructor. Write throws TrapError for a file that cannot be written (its
// temporary file is gone then) and may be called from several threads at
// once; Commit and pending (with no Write running) return the names it could
// not put in place, each with its error, and how many wait (not yet sealed). A name that is a
// symbolic link is written through, as SafeFileWriter does.
// Without replace, a file never replaces one of its name, even one that
// appeared since the run began: that name fails as "NAME exists; not
// replaced".
// A new name's file is made unnamed (O_TMPFILE), held open until Commit and
// then linked to its name, which never replaces anything; it vanishes by
// itself when the program ends in any way, kill -9 included. A file that
// replaces one, or that a link leads to, goes to a named temporary file
// (".ventaro-<pid>-<n>.tmp") renamed in place, as does every file where the
// file system or /proc does not allow the unnamed kind, or where the
// descriptors held would pass half the process's limit on open files (full
// then says to commit). A file replaced is held open until its name is taken
// and let go on a thread of its own: freeing its blocks (a wait on the disk
// where it discards them) is kept off the commit. A regular file replaced in
// the directory is swapped with its new file (RENAME_EXCHANGE, one step on
// the disk like a rename) and kept at the temporary name: a later file of
// the run is written over it, where nothing else leads to it (one link, this
// user's), so replacing files costs no more than making new ones. A signal that ends the program removes the named
// temporary files (RemoveTemporaryFiles), so a run killed outright leaves
// those of at most one batch.
class SafeFileBatch {
 public:
  enum class Kind { kUnnamedWherePossible, kNamedOnly };
  explicit SafeFileBatch(const std::string& dir, bool replace = true, Kind kind = Kind::kUnnamedWherePossible);
  ~SafeFileBatch();
  SafeFileBatch(const SafeFileBatch&) = delete;
  SafeFileBatch& operator=(const SafeFileBatch&) = delete;

  void Write(const std::string& name, std::string_view contents);
  std::size_t pending() const { return pending_.size(); }
  // As many unnamed files are held as the limit on open files allows: time to commit.
  bool full() const { return capacity_ > 0 && held_ >= capacity_; }
  struct Failure {
    std::string name;
    std::string error;
  };
  std::vector<Failure> Commit();
  // Commit in two steps, so that Writes may go on while the files written
  // before go in place: Seal takes the files written so far (with no Write
  // running), CommitSealed puts those in place (beside Writes, not beside
  // another Commit).
  void Seal();
  std::vector<Failure> CommitSealed();

 private:
  struct Pending {
    std::string temp, path, name;
    int fd = -1;           // the unnamed file, open until it is linked (temp is empty then)
    std::string otherDir;  // the target's directory when a link leads out of dir_
    int otherDirFd = -1;   // open while the file waits, for the mark
    int oldFd = -1;        // the file it replaces (O_PATH): freed when let go, not in the rename
    TemporaryFileMark mark;
    bool replaces = false;  // an old file was there when it was written
    bool exchange = false;  // swapped with the regular file it replaces, which is kept for reuse
  };
  // A replaced file at its temporary name after the swap, whose blocks the
  // next file of the batch writes over instead of freeing them.
  struct Spare {
    std::string temp;
    TemporaryFileMark mark;
  };
  // The contents written over a spare replaced file, for name replacing old:
  // false where no spare is left that only this program's name leads to.
  bool WriteOverSpare(const std::string& name, std::string_view contents, const struct stat& old);
  // The contents in an unnamed file: false where the directory takes none.
  bool WriteUnnamed(const std::string& name, std::string_view contents);
  // The contents in a named temporary file for name (old: its lstat when
  // known), synced at once with syncNow.
  Pending WriteNamed(const std::string& name, std::string_view contents, const struct stat* old, bool syncNow);
  std::string PutInPlace(Pending& p);
  std::string LinkInPlace(Pending& p);
  // The replaced files of the batch just committed let go on the closer.
  void LetGoReplaced();
  // Its temporary file removed unless placed, its mark and descriptors let go.
  void Drop(Pending& p, bool placed = false);

  std::string dir_;
  bool replace_;
  int dirFd_ = -1;
  std::mutex mutex_;  // over pending_, attempt_ and the making of a named file
  std::vector<Pending> pending_;
  std::vector<Pending> sealed_;  // CommitSealed's
  int attempt_ = 0;
  std::atomic<bool> unnamed_;
  std::size_t capacity_ = 0;           // of unnamed files held at once
  std::atomic<std::size_t> held_ = 0;  // descriptors of unnamed and of replaced files
  std::mutex retiredMutex_;
  std::vector<int> retired_;  // of replaced files, to be let go beside the next batch
  std::thread closer_;        // Drop may run on several threads
  // Threads making unnamed files at once, at most kMakers (a mutex and a
  // condition: this library's counting semaphore can miss a wake-up).
  static constexpr int kMakers = 3;
  std::mutex makersMutex_;
  std::condition_variable makersFree_;
  int makers_ = 0;
  std::mutex sparesMutex_;
  std::vector<Spare> spares_;  // at most a batch of them; removed at the end
};

// The error trap code of an errno value: 61 disk full (also the file-size
// limit, EFBIG), 72 media error,
// 71 disk trouble for everything else.
int TrapCodeForErrno(int err);

// True for a name that stays a plain file name in the current directory: not
// empty, not "." or "..", no path separators, drive colons, wildcards, quotes
// or control characters.
bool IsPlainFileName(std::string_view name);

}  // namespace ventaro
