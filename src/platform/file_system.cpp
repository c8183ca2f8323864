#include "platform/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "core/utf8.h"
#include "platform/bounded_writer.h"
#include "platform/error_text.h"
#include "platform/error_trap.h"

namespace ventaro {

namespace {

namespace fs = std::filesystem;

bool IsOrdinaryFile(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_regular_file(ec);
}

[[noreturn]] void Fail(int err, const std::string& what, const std::string& path) {
  throw TrapError(TrapCodeForErrno(err), what + " " + path + ": " + ErrorText(err));
}

constexpr std::string_view kTempPrefix = ".ventaro-";
constexpr std::string_view kTempSuffix = ".tmp";

// The temporary file of save attempt n of this process.
std::string TemporaryName(int attempt) {
  return std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
         std::string(kTempSuffix);
}

// The process id in a name of our temporary files (".ventaro-<pid>-<n>.tmp"), or 0.
pid_t TemporaryOwner(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return 0;
  name.remove_prefix(kTempPrefix.size());
  name.remove_suffix(kTempSuffix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == name.size()) return 0;
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// A save killed before its rename leaves its complete temporary file behind.
// Such files of ours whose process no longer runs are removed; a process that
// runs (or that kill may not ask about) keeps its files, and so does every
// file of another user.
void RemoveStaleTemporaries(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t owner = TemporaryOwner(name);
    if (owner <= 0 || owner == ::getpid()) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    ::unlink(it->path().c_str());
  }
}

// The file a name leads to when its last component is a symbolic link (a chain
// of them followed), so that a save replaces the linked file and keeps the
// link, as editors do; a link to a name that does not exist yet leads to that
// name. Any other name stays as it is (a rename follows the directories).
std::string FinalTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[4096];
    const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
    if (n < 0) Fail(errno, "cannot write", path);
    if (static_cast<std::size_t>(n) == sizeof target) Fail(ENAMETOOLONG, "cannot write", path);
    const fs::path next(std::string(target, static_cast<std::size_t>(n)));
    current = next.is_absolute() ? next.string() : (fs::path(current).parent_path() / next).string();
  }
  Fail(ELOOP, "cannot write", path);
}

// A temporary file made new, its mark already held; none once the program is ending.
int CreateTemporary(const std::string& path) {
  const TemporaryFileMaking making;
  if (!making.ok()) {
    errno = ECANCELED;
    return -1;
  }
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

}  // namespace

int TrapCodeForErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file-size limit: as full as the disk gets for this file
      return 61;
    case EIO:
      return 72;
    default:
      return 71;
  }
}

std::vector<std::string> ListFiles(std::string_view extension, std::size_t limit) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(".", ec), end;
  for (; !ec && it != end && names.size() < limit; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || name.size() <= extension.size()) continue;
    if (!EqualIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()), extension)) continue;
    if (!IsOrdinaryFile(*it)) continue;
    names.push_back(std::move(name));
  }
  return names;
}

std::string FileNameFor(std::string_view base, std::string_view extension) {
  std::string exact = std::string(base) + std::string(extension);
  struct stat st {};
  if (::stat(exact.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return exact;
  // Among the names that match ignoring case, one that differs only in the
  // extension's case comes first, then the order of the character codes, so
  // the choice does not depend on the directory's order.
  std::string found;
  bool foundBaseExact = false;
  std::error_code ec;
  fs::directory_iterator it(".", ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!EqualIgnoringAsciiCase(name, exact) || !IsOrdinaryFile(*it)) continue;
    const bool baseExact = name.compare(0, base.size(), base) == 0;
    if (found.empty() || (baseExact && !foundBaseExact) || (baseExact == foundBaseExact && name < found)) {
      found = name;
      foundBaseExact = baseExact;
    }
  }
  return found.empty() ? exact : found;
}

FileReader::FileReader(const std::string& path) : path_(path) {
  // Without blocking, so that a pipe or a device under the name cannot hang
  // the program before it is refused.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) Fail(errno, "cannot read", path);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = st.st_mode == 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd_);
    fd_ = -1;
    if (err == EINVAL) throw TrapError(TrapCodeForErrno(err), "cannot read " + path + ": not a regular file");
    Fail(err, "cannot read", path);
  }
  size_ = static_cast<std::size_t>(st.st_size);
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileReader::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) Fail(errno, "cannot read", path_);
  }
}

void FileReader::ReadAll(std::string& text, std::size_t maxBytes) {
  text.clear();
  std::size_t want = std::min(maxBytes, size_ + 1);
  while (text.size() < maxBytes) {
    const std::size_t had = text.size();
    text.resize(want);
    const std::size_t got = Read(text.data() + had, want - had);
    text.resize(had + got);
    if (got == 0) break;
    // Short of what was asked once the size is read: the end of a regular
    // file. Short before it (an interrupted read): read on.
    if (text.size() < want && text.size() >= size_) break;
    if (text.size() == want) want = std::min(maxBytes, want + std::max<std::size_t>(want, 8192));
  }
}

std::string ReadFileText(const std::string& path, std::size_t maxBytes) {
  FileReader file(path);
  std::string text;
  file.ReadAll(text, maxBytes);
  return text;
}

namespace {

std::string SecondsText(std::chrono::milliseconds t) {
  const long long ms = t.count();
  return std::to_string(ms / 1000) + (ms % 1000 ? "." + std::to_string(ms % 1000 / 100) : "") + " s";
}

}  // namespace

SafeFileWriter::SafeFileWriter(const std::string& name, std::chrono::milliseconds timeout)
    : path_(name), timeout_(timeout) {
  // Errors name the file as the user gave it; the writing goes to where it leads.
  const std::string path = FinalTarget(name);
  target_ = path;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) Fail(errno, "cannot write", path_);
  if (exists && !S_ISREG(old.st_mode)) {
    if (S_ISDIR(old.st_mode)) Fail(EISDIR, "cannot write", path_);
    if (!S_ISCHR(old.st_mode) && !S_ISFIFO(old.st_mode))
      throw TrapError(trap::kDiskNotReady,
                      "cannot write " + path_ + ": not a regular file, a character device or a FIFO");
    // Without blocking: a FIFO without a reader (ENXIO) is tried again until
    // the time-out, a device that does not answer is given the time-out.
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
      fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
      if (fd_ >= 0) break;
      if (errno == EINTR) continue;
      if (errno != ENXIO) Fail(errno, "cannot write", path_);
      if (std::chrono::steady_clock::now() >= deadline)
        throw TrapError(trap::kDiskNotReady, "cannot write " + path_ + ": no reader after " + SecondsText(timeout_));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return;
  }
  // A file the user may not write stays as it is, as it would without the rename.
  if (exists && ::access(path.c_str(), W_OK) != 0) Fail(errno, "cannot write", path_);

  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) dir = ".";
  dir_ = dir.string();
  RemoveStaleTemporaries(dir);
  dirFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Hidden and without the extension, so a temporary file left by a crash
  // never shows in a file list. Marked before it exists, so that no signal
  // finds it unmarked.
  for (int attempt = 0; fd_ < 0; ++attempt) {
    const std::string name = TemporaryName(attempt);
    temp_ = (dir / name).string();
    if (dirFd_ >= 0) mark_ = TemporaryFileMark(dirFd_, name);
    fd_ = CreateTemporary(temp_);
    if (fd_ < 0) {
      const int err = errno;
      mark_.Release();
      if (err != EEXIST || attempt > 1000) {
        temp_.clear();
        Fail(err, "cannot write", path_);
      }
    }
  }
  if (exists) ::fchmod(fd_, old.st_mode & 07777);
}

SafeFileWriter::~SafeFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  mark_.Release();
  if (dirFd_ >= 0) ::close(dirFd_);
}

void SafeFileWriter::Abandon(int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  mark_.Release();
  temp_.clear();
  Fail(err, "cannot write", path_);
}

void SafeFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF, "cannot write", path_);
  const BoundedWriter::Result r = BoundedWriter(fd_, timeout_).Write(bytes);
  if (r.outcome == BoundedWriter::Outcome::kFailed) Abandon(r.error);
  if (r.outcome == BoundedWriter::Outcome::kTimedOut) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw TrapError(trap::kDiskNotReady, "cannot write " + path_ + ": it took nothing for " + SecondsText(timeout_));
  }
}

void SafeFileWriter::Commit() {
  if (fd_ < 0) Fail(EBADF, "cannot write", path_);
  if (temp_.empty()) {
    // A device or FIFO: nothing to sync or rename.
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (::fsync(fd_) != 0) Abandon(errno);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) Abandon(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Abandon(errno);
  mark_.Release();
  temp_.clear();
  // The rename itself reaches the disk with the directory; a failure here
  // leaves a complete file either way.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void WriteFileSafely(const std::string& path, std::string_view contents, std::chrono::milliseconds timeout) {
  SafeFileWriter writer(path, timeout);
  writer.Write(contents);
  writer.Commit();
}

namespace {

bool SameIdentity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && SameIdentity(sa, sb);
}

bool SameFile(int fd, const std::string& path) {
  struct stat sa {
  }, sb{};
  return ::fstat(fd, &sa) == 0 && ::stat(path.c_str(), &sb) == 0 && SameIdentity(sa, sb);
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return false;
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

SafeFileBatch::SafeFileBatch(const std::string& dir, bool replace, Kind kind)
    : dir_(dir.empty() ? "." : dir), replace_(replace), unnamed_(kind == Kind::kUnnamedWherePossible) {
  RemoveStaleTemporaries(dir_);
  dirFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The unnamed files wait open until Commit: half the limit on open files
  // for them, the rest for everything else the program opens.
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0)
    capacity_ = limit.rlim_cur == RLIM_INFINITY
                    ? std::size_t{1} << 20
                    : static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur, 1 << 21) / 2);
  if (capacity_ < 16 || dirFd_ < 0) unnamed_ = false;
}

SafeFileBatch::~SafeFileBatch() {
  for (Pending& p : pending_) Drop(p);
  for (Pending& p : sealed_) Drop(p);
  if (closer_.joinable()) closer_.join();
  for (int fd : retired_) ::close(fd);
  for (Spare& spare : spares_) ::unlink(spare.temp.c_str());
  spares_.clear();
  if (dirFd_ >= 0) ::close(dirFd_);
}

void SafeFileBatch::Drop(Pending& p, bool placed) {
  if (p.fd >= 0) {
    ::close(p.fd);  // an unnamed file not linked is gone with it
    p.fd = -1;
    --held_;
  }
  if (!placed && !p.temp.empty()) ::unlink(p.temp.c_str());
  p.mark.Release();
  if (p.otherDirFd >= 0) ::close(p.otherDirFd);
  p.otherDirFd = -1;
  if (p.oldFd >= 0 && placed) {
    std::lock_guard<std::mutex> lock(retiredMutex_);
    retired_.push_back(p.oldFd);
  } else if (p.oldFd >= 0) {
    ::close(p.oldFd);
    --held_;
  }
  p.oldFd = -1;
}

namespace {

// All of contents into fd; 0 or the error.
int WriteAll(int fd, std::string_view contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return 0;
}

}  // namespace

void SafeFileBatch::Write(const std::string& name, std::string_view contents) {
  // Without replace a name is not looked at here: a name taken by then fails
  // when its file is linked. With it, what the name is decides.
  if (!replace_ && WriteUnnamed(name, contents)) return;
  const std::string given = (fs::path(dir_) / name).string();
  struct stat old {};
  // The file to be replaced held, where descriptors are left, as the look at it.
  int oldFd = -1;
  if (replace_ && held_.fetch_add(1) < capacity_) oldFd = ::open(given.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  const bool found = oldFd >= 0 ? ::fstat(oldFd, &old) == 0 : ::lstat(given.c_str(), &old) == 0;
  const int err = errno;
  // Only a regular file is held: a link's target is another file.
  if (oldFd >= 0 && (!found || !S_ISREG(old.st_mode))) ::close(std::exchange(oldFd, -1));
  if (replace_ && oldFd < 0) --held_;
  if (!found && err != ENOENT) Fail(err, "cannot write", given);
  if (!found && replace_ && WriteUnnamed(name, contents)) return;
  // A regular file here is swapped with its new file, not freed: it is not held.
  const bool swap = replace_ && found && S_ISREG(old.st_mode);
  if (swap && oldFd >= 0) {
    ::close(std::exchange(oldFd, -1));
    --held_;
  }
  if (swap && WriteOverSpare(name, contents, old)) return;
  Pending p;
  try {
    p = WriteNamed(name, contents, found ? &old : nullptr, false);
  } catch (...) {
    if (oldFd >= 0) {
      ::close(oldFd);
      --held_;
    }
    throw;
  }
  p.oldFd = oldFd;
  p.exchange = swap;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(p));
}

bool SafeFileBatch::WriteOverSpare(const std::string& name, std::string_view contents, const struct stat& old) {
  Spare spare;
  {
    std::lock_guard<std::mutex> lock(sparesMutex_);
    if (spares_.empty()) return false;
    spare = std::move(spares_.back());
    spares_.pop_back();
  }
  const std::string path = (fs::path(dir_) / name).string();
  if (::access(path.c_str(), W_OK) != 0) {
    const int err = errno;
    std::lock_guard<std::mutex> lock(sparesMutex_);
    spares_.push_back(std::move(spare));
    Fail(err, "cannot write", path);
  }
  // Written over only where its one name is ours: another link, or another
  // owner's file, would show the new contents, so such a file goes.
  const int fd = ::open(spare.temp.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  const bool fits = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                    st.st_uid == ::geteuid() && st.st_gid == ::getegid();
  int err = fits ? 0 : EPERM;
  for (std::size_t done = 0; err == 0 && done < contents.size();) {
    const ssize_t wrote = ::pwrite(fd, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
    if (wrote < 0 && errno != EINTR) err = errno;
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
  if (err == 0 && ::ftruncate(fd, static_cast<off_t>(contents.size())) != 0) err = errno;
  if (err == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
  if (fd >= 0 && ::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    // A new file instead, which says any fault of the disk itself.
    ::unlink(spare.temp.c_str());
    return false;
  }
  Pending p;
  p.temp = std::move(spare.temp);
  p.mark = std::move(spare.mark);
  p.path = path;
  p.name = name;
  p.replaces = true;
  p.exchange = true;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(p));
  return true;
}

bool SafeFileBatch::WriteUnnamed(const std::string& name, std::string_view contents) {
  if (!unnamed_) return false;
  if (held_.fetch_add(1) >= capacity_) {
    --held_;
    return false;
  }
  // Readable as well, so that a file that cannot be linked can still be copied.
  // A few threads make unnamed files at once: each waits on the file
  // system's one list of such files, and more of them only spin there.
  {
    std::unique_lock<std::mutex> lock(makersMutex_);
    makersFree_.wait(lock, [this] { return makers_ < kMakers; });
    ++makers_;
  }
  const int fd = ::openat(dirFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  {
    std::lock_guard<std::mutex> lock(makersMutex_);
    --makers_;
  }
  makersFree_.notify_one();
  int err = fd < 0 ? errno : WriteAll(fd, contents);
  if (err != 0) {
    if (fd >= 0) ::close(fd);
    --held_;
    // Not on this file system or kernel: named files from now on.
    const bool unsupported = fd < 0 && (err == EOPNOTSUPP || err == EISDIR || err == EINVAL);
    if (unsupported) unnamed_ = false;
    if (unsupported || (fd < 0 && (err == EMFILE || err == ENFILE))) return false;
    Fail(err, "cannot write", (fs::path(dir_) / name).string());
  }
  Pending p;
  p.name = name;
  p.path = (fs::path(dir_) / name).string();
  p.fd = fd;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(p));
  return true;
}

SafeFileBatch::Pending SafeFileBatch::WriteNamed(const std::string& name, std::string_view contents,
                                                 const struct stat* known, bool syncNow) {
  const std::string given = (fs::path(dir_) / name).string();
  struct stat old {};
  bool found = known != nullptr;
  if (known)
    old = *known;
  else if (!(found = ::lstat(given.c_str(), &old) == 0) && errno != ENOENT)
    Fail(errno, "cannot write", given);
  const bool link = found && S_ISLNK(old.st_mode);
  const std::string path = link ? FinalTarget(given) : given;
  // A link leading out of the directory: the temporary file goes beside its
  // target, and is synced on its own (the one sync covers this directory).
  std::string dir = fs::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  const bool elsewhere = path != given && !SameFile(dir, dir_);
  if (!elsewhere) dir = dir_;
  const bool replacing = link ? ::stat(path.c_str(), &old) == 0 : found;
  if (replacing && ::access(path.c_str(), W_OK) != 0) Fail(errno, "cannot write", path);
  if (replacing && S_ISDIR(old.st_mode)) Fail(EISDIR, "cannot write", path);
  // What is not a regular file is never replaced, and a batch writes none into it.
  if (replacing && !S_ISREG(old.st_mode))
    throw TrapError(TrapCodeForErrno(EINVAL), "cannot write " + path + ": not a regular file");
  Pending p;
  p.path = path;
  p.name = name;
  p.replaces = replacing;
  if (elsewhere) {
    p.otherDir = dir;
    p.otherDirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  const int markDir = elsewhere ? p.otherDirFd : dirFd_;
  int fd = -1;
  const auto abandon = [&](int err) {
    if (fd >= 0) ::close(fd);
    Drop(p);
    Fail(err, "cannot write", path);
  };
  // The numbers of the batch run far above those of single saves. Marked
  // before it exists, so that no signal finds it unmarked. Named files are
  // made one at a time: threads making files in one directory at once only
  // wait on its lock in the kernel, spinning. Their contents are written
  // side by side, as unnamed files are made.
  std::unique_lock<std::mutex> making(mutex_);
  for (int tries = 0; fd < 0; ++tries) {
    const std::string tempName = TemporaryName(1000000 + attempt_++);
    p.temp = (fs::path(dir) / tempName).string();
    if (markDir >= 0) p.mark = TemporaryFileMark(markDir, tempName);
    fd = CreateTemporary(p.temp);
    if (fd < 0) {
      const int err = errno;
      p.mark.Release();
      if (err != EEXIST || tries > 1000) {
        p.temp.clear();
        if (p.otherDirFd >= 0) ::close(p.otherDirFd);
        Fail(err, "cannot write", path);
      }
    }
  }
  making.unlock();
  if (replacing) ::fchmod(fd, old.st_mode & 07777);
  if (const int err = WriteAll(fd, contents); err != 0) abandon(err);
  // A link's target elsewhere is synced now, as the one sync is of this
  // directory's file system. The others are left to that sync: starting each
  // file's writing on its own costs a request to the disk a file, where the
  // sync sends them together.
  if ((elsewhere || syncNow) && ::fsync(fd) != 0) abandon(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) abandon(errno);
  return p;
}

// The unnamed file linked to its name, which never replaces a file. A name
// taken meanwhile fails without replace; with it the file is linked to a
// temporary name first and renamed over, as a named file would be (its
// contents are on the disk already). Where /proc does not lead to the file,
// its contents are copied into a named temporary file, synced on its own.
std::string SafeFileBatch::LinkInPlace(Pending& p) {
  const std::string proc = "/proc/self/fd/" + std::to_string(p.fd);
  // The name looked up in the directory held open, not along the path again.
  const bool plain = p.name.find('/') == std::string::npos;
  if (::linkat(AT_FDCWD, proc.c_str(), plain ? dirFd_ : AT_FDCWD, plain ? p.name.c_str() : p.path.c_str(),
               AT_SYMLINK_FOLLOW) == 0)
    return "";
  const int err = errno;
  if (err == EEXIST && !replace_) return p.name + " exists; not replaced";
  if (err == EEXIST) {
    std::string tempName;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tempName = TemporaryName(1000000 + attempt_++);
    }
    TemporaryFileMark mark(dirFd_, tempName);
    {
      const TemporaryFileMaking making;
      if (!making.ok() || ::linkat(AT_FDCWD, proc.c_str(), dirFd_, tempName.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return "cannot write " + p.path + ": " + ErrorText(making.ok() ? errno : ECANCELED);
    }
    const std::string temp = (fs::path(dir_) / tempName).string();
    if (::rename(temp.c_str(), p.path.c_str()) == 0) return "";
    const int renameErr = errno;
    ::unlink(temp.c_str());
    return "cannot write " + p.path + ": " + ErrorText(renameErr);
  }
  if (err != ENOENT) return "cannot write " + p.path + ": " + ErrorText(err);
  unnamed_ = false;
  std::string contents;
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(p.fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return "cannot write " + p.path + ": " + ErrorText(errno);
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  Pending named;
  try {
    named = WriteNamed(p.name, contents, nullptr, true);
  } catch (const TrapError& e) {
    return e.what();
  }
  std::string error = PutInPlace(named);
  if (error.empty() && named.otherDirFd >= 0) ::fsync(named.otherDirFd);
  Drop(named, error.empty());
  return error;
}

// The file renamed to its name: over an old one only with replace_, else
// never over one that has appeared meanwhile. "" when done, else the error.
std::string SafeFileBatch::PutInPlace(Pending& p) {
  if (p.fd >= 0) return LinkInPlace(p);
  if (p.exchange) {
    if (::renameat2(AT_FDCWD, p.temp.c_str(), AT_FDCWD, p.path.c_str(), RENAME_EXCHANGE) == 0) {
      // The old file now at the temporary name, kept for a later file.
      std::lock_guard<std::mutex> lock(sparesMutex_);
      spares_.push_back({std::exchange(p.temp, std::string()), std::move(p.mark)});
      return "";
    }
    // Gone meanwhile, or a file system without the swap: a rename as before.
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS)
      return "cannot write " + p.path + ": " + ErrorText(errno);
  }
  if (replace_)
    return ::rename(p.temp.c_str(), p.path.c_str()) == 0 ? "" : "cannot write " + p.path + ": " + ErrorText(errno);
  int rc = ::renameat2(AT_FDCWD, p.temp.c_str(), AT_FDCWD, p.path.c_str(), RENAME_NOREPLACE);
  // A file system without the flag: a link fails as well where the name is taken.
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    rc = ::link(p.temp.c_str(), p.path.c_str());
    if (rc == 0) ::unlink(p.temp.c_str());
  }
  if (rc == 0) return "";
  if (errno == EEXIST) return p.name + " exists; not replaced";
  return "cannot write " + p.path + ": " + ErrorText(errno);
}

void SafeFileBatch::Seal() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Pending& p : pending_) sealed_.push_back(std::move(p));
  pending_.clear();
}

std::vector<SafeFileBatch::Failure> SafeFileBatch::Commit() {
  Seal();
  return CommitSealed();
}

std::vector<SafeFileBatch::Failure> SafeFileBatch::CommitSealed() {
  std::vector<Failure> failures;
  if (sealed_.empty()) return failures;
  // The new contents reach the disk, all in one sync, before any old file
  // is replaced.
  if (dirFd_ < 0 || ::syncfs(dirFd_) != 0) {
    const int err = dirFd_ < 0 ? EBADF : errno;
    for (Pending& p : sealed_) {
      Drop(p);
      failures.push_back({p.name, "cannot write " + p.path + ": " + ErrorText(err)});
    }
    sealed_.clear();
    return failures;
  }
  // A rename over an old file not held open waits for that file to be
  // freed; on several threads those waits overlap (otherwise they would only
  // wait on the directory's lock, spinning). Each thread takes a run of the
  // names, and the failures keep the order of the names.
  const bool replaces = std::any_of(sealed_.begin(), sealed_.end(),
                                    [](const Pending& p) { return p.replaces && p.oldFd < 0 && !p.exchange; });
  const std::size_t threads =
      replaces ? std::clamp<std::size_t>(sealed_.size() / 256, 1,
                                         std::max(1u, std::min(8u, std::thread::hardware_concurrency())))
               : 1;
  std::vector<std::vector<Failure>> failed(threads);
  const auto placeRun = [this, threads, &failed](std::size_t t) {
    const std::size_t from = sealed_.size() * t / threads, to = sealed_.size() * (t + 1) / threads;
    for (std::size_t i = from; i < to; ++i) {
      Pending& p = sealed_[i];
      std::string error = PutInPlace(p);
      const bool placed = error.empty();
      if (!placed)
        failed[t].push_back({p.name, std::move(error)});
      else if (p.otherDirFd >= 0)
        ::fsync(p.otherDirFd);
      Drop(p, placed);
    }
  };
  std::vector<std::thread> running;
  for (std::size_t t = 1; t < threads; ++t) running.emplace_back(placeRun, t);
  placeRun(0);
  for (std::thread& t : running) t.join();
  for (std::vector<Failure>& run : failed)
    for (Failure& f : run) failures.push_back(std::move(f));
  sealed_.clear();
  ::fsync(dirFd_);
  LetGoReplaced();
  return failures;
}

}  // namespace ventaro

namespace ventaro {

void SafeFileBatch::LetGoReplaced() {
  std::vector<int> fds;
  {
    std::lock_guard<std::mutex> lock(retiredMutex_);
    fds.swap(retired_);
  }
  if (closer_.joinable()) closer_.join();
  if (fds.empty()) return;
  // Each close frees a file, mostly waiting on the disk: several at once.
  closer_ = std::thread([this, fds = std::move(fds)] {
    const std::size_t threads = std::clamp<std::size_t>(fds.size() / 128, 1, 4);
    const auto closeRun = [&fds, threads](std::size_t t) {
      for (std::size_t i = fds.size() * t / threads; i < fds.size() * (t + 1) / threads; ++i) ::close(fds[i]);
    };
    std::vector<std::thread> running;
    for (std::size_t t = 1; t < threads; ++t) running.emplace_back(closeRun, t);
    closeRun(0);
    for (std::thread& t : running) t.join();
    held_ -= fds.size();
  });
}

}  // namespace ventaro
