#include "platform/directory_service.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/utf8.h"
#include "platform/write_signals.h"

namespace ventaro {

namespace fs = std::filesystem;

int DirectoryErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return dir_error::kOk;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dir_error::kPathNotFound;
    // An existing name to create and a directory that is not empty are
    // refused as access, as the old system did.
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case EISDIR:
      return dir_error::kAccessDenied;
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO:
      return dir_error::kDriveNotReady;
    default:
      return dir_error::kGeneralFailure;
  }
}

DirectoryService::Current DirectoryService::CurrentDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  if (ec) return {"", DirectoryErrorFromErrno(ec.value())};
  return {p.string(), dir_error::kOk};
}

int DirectoryService::ChangeDirectory(const std::string& path) {
  return ::chdir(path.c_str()) == 0 ? dir_error::kOk : DirectoryErrorFromErrno(errno);
}

int DirectoryService::MakeDirectory(const std::string& path) {
  // mkdir(2) itself, so that an existing name is an error, not a success.
  return ::mkdir(path.c_str(), 0777) == 0 ? dir_error::kOk : DirectoryErrorFromErrno(errno);
}

int DirectoryService::RemoveDirectory(const std::string& path) {
  struct stat target {};
  struct stat here {};
  if (::lstat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode) && ::stat(".", &here) == 0 &&
      target.st_dev == here.st_dev && target.st_ino == here.st_ino)
    return dir_error::kRemoveCurrentDirectory;
  // rmdir(2) and not fs::remove, which would delete a file of that name too.
  return ::rmdir(path.c_str()) == 0 ? dir_error::kOk : DirectoryErrorFromErrno(errno);
}

DiskSpace DirectoryService::Space() {
  std::error_code ec;
  const fs::space_info info = fs::space(".", ec);
  if (ec) return {0, 0, DirectoryErrorFromErrno(ec.value())};
  // What the user can still write, not the blocks kept back for the superuser.
  return {static_cast<std::uint64_t>(info.available), static_cast<std::uint64_t>(info.capacity), dir_error::kOk};
}

int DirectoryService::DeleteFile(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return dir_error::kInvalidName;
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(name, ec);
  if (!fs::exists(link)) return dir_error::kFileNotFound;
  if (!fs::is_symlink(link) && !fs::is_regular_file(link)) return dir_error::kAccessDenied;
  // unlink(2) never removes a directory, even one that took the name just now;
  // a symbolic link goes, its target stays.
  if (::unlink(name.c_str()) == 0) return dir_error::kOk;
  const int err = errno;
  return err == ENOENT ? dir_error::kFileNotFound : DirectoryErrorFromErrno(err);
}

namespace {

// The bytes of the character at text[i], as the one UTF-8 reading takes it.
std::size_t CharLength(std::string_view text, std::size_t i) { return DecodeUtf8Char(text.substr(i)).size; }

bool MatchFrom(std::string_view pattern, std::size_t p, std::string_view name, std::size_t n) {
  // Iterative with one backtrack point: the last '*' seen.
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharLength(name, n);
      continue;
    }
    if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
      continue;
    }
    if (starP == std::string_view::npos) return false;
    p = starP;
    starN += CharLength(name, starN);
    n = starN;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (name.empty()) return false;
  if (name.front() == '.' && (pattern.empty() || pattern.front() != '.')) return false;
  if (pattern == "*.*") pattern = "*";
  return MatchFrom(pattern, 0, name, 0);
}

DeleteResult DirectoryService::DeleteMatching(const std::string& pattern) {
  DeleteResult result;
  if (pattern.empty() || pattern.find('/') != std::string::npos) {
    result.error = dir_error::kInvalidName;
    return result;
  }
  // The names first, then the deletions, so that the directory does not
  // change under the reading.
  std::vector<std::string> matching;
  std::error_code ec;
  fs::directory_iterator it(".", ec);
  if (ec) {
    result.error = DirectoryErrorFromErrno(ec.value());
    return result;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!WildcardMatch(pattern, name)) continue;
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) matching.push_back(std::move(name));
  }
  std::sort(matching.begin(), matching.end());
  int firstError = dir_error::kOk;
  for (const std::string& name : matching) {
    if (::unlink(name.c_str()) == 0) {
      ++result.deleted;
    } else if (firstError == dir_error::kOk && errno != ENOENT) {
      firstError = DirectoryErrorFromErrno(errno);
    }
  }
  if (result.deleted == 0) result.error = firstError != dir_error::kOk ? firstError : dir_error::kFileNotFound;
  return result;
}

DirectoryListing DirectoryService::ListCurrentDirectory() {
  DirectoryListing listing;
  std::error_code ec;
  fs::directory_iterator it(".", ec);
  if (ec) {
    listing.error = DirectoryErrorFromErrno(ec.value());
    return listing;
  }
  // The error_code increment: a directory that fails half-way shows what was read.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    DirectoryEntry e;
    e.name = entry.path().filename().string();
    // Dot files are the hidden files here; the file dialogs leave them out too.
    if (e.name.empty() || e.name.front() == '.') continue;
    struct stat st {};
    // Follow links for what they show; a dangling link still shows as itself.
    if (::stat(entry.path().c_str(), &st) != 0 && ::lstat(entry.path().c_str(), &st) != 0) continue;
    e.isDirectory = S_ISDIR(st.st_mode);
    e.size = e.isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
    e.modified = st.st_mtime;
    listing.entries.push_back(std::move(e));
  }
  if (ec) listing.error = DirectoryErrorFromErrno(ec.value());
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return listing;
}

void DirectoryService::RunInteractiveShell() {
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  const pid_t pid = ::fork();
  if (pid < 0) return;
  if (pid == 0) {
    // The parent ignores Ctrl+C while the shell runs; the shell must not.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    DefaultWriteSignalsInChild();
    ::execl(shell, shell, static_cast<char*>(nullptr));
    ::execl("/bin/sh", "sh", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

DirectoryService& SystemDirectoryService() {
  static DirectoryService service;
  return service;
}

namespace {

std::string WithoutLeadingSlash(const std::string& path) {
  return !path.empty() && path.front() == '/' ? path.substr(1) : path;
}

// Drive numbers 1..16 are the letters A..P; only C exists.
int SelectDrive(int drive) { return drive == 0 || drive == kOnlyDrive ? dir_error::kOk : dir_error::kInvalidDrive; }

}  // namespace

DirectoryOperationResult DirectoryOperation(DirectoryService& service, DirectoryAction action, int drive,
                                            const std::string& path) {
  DirectoryOperationResult result;
  result.path = path;
  switch (action) {
    case DirectoryAction::kChange:
      result.error = SelectDrive(drive);
      if (result.error == dir_error::kOk) result.error = service.ChangeDirectory(path);
      break;
    case DirectoryAction::kMake:
      result.error = service.MakeDirectory(path);
      break;
    case DirectoryAction::kRemove:
      result.error = service.RemoveDirectory(path);
      break;
    case DirectoryAction::kReadCurrent: {
      const DirectoryService::Current current = service.CurrentDirectory();
      result.path = WithoutLeadingSlash(current.path);
      result.error = current.error;
      break;
    }
  }
  return result;
}

DiskInfo GetDiskInfo(DirectoryService& service, int drive) {
  DiskInfo info;
  if (SelectDrive(drive) != dir_error::kOk) {
    info.error = dir_error::kDiskInfoInvalidDrive;
    return info;
  }
  const DirectoryService::Current current = service.CurrentDirectory();
  info.path = WithoutLeadingSlash(current.path);
  const DiskSpace space = service.Space();
  info.error = current.error != dir_error::kOk ? current.error : space.error;
  if (space.error == dir_error::kOk) {
    info.freeBytes = space.freeBytes;
    info.totalBytes = space.totalBytes;
  }
  return info;
}

}  // namespace ventaro
