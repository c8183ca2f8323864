#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace ventaro {

// Error codes of the directory operations: 256 + the old system error code,
// or a device error code below 256.
namespace dir_error {
constexpr int kOk = 0;
constexpr int kDriveNotReady = 2;
constexpr int kFileNotFound = 258;
constexpr int kPathNotFound = 259;
constexpr int kAccessDenied = 261;
constexpr int kInvalidDrive = 271;
constexpr int kRemoveCurrentDirectory = 272;
constexpr int kInvalidName = 379;     // 256 + 123, a name with a path in it
constexpr int kGeneralFailure = 287;  // anything else
// GetDiskInfo reports an invalid drive without the 256.
constexpr int kDiskInfoInvalidDrive = 15;
}  // namespace dir_error

// The error code of a failed system call.
int DirectoryErrorFromErrno(int err);

// The one file tree is shown as drive C: (drive numbers count A = 1).
constexpr int kOnlyDrive = 3;

struct DiskSpace {
  std::uint64_t freeBytes = 0;
  std::uint64_t totalBytes = 0;
  int error = dir_error::kOk;
};

struct DirectoryEntry {
  std::string name;  // as the file system spells it
  bool isDirectory = false;
  std::uint64_t size = 0;  // bytes; 0 for directories
  std::time_t modified = 0;
};

// Whether name matches pattern: '*' stands for any run of characters, '?' for
// exactly one, anything else for itself (case counts, as in the file system).
// A name starting with '.' (hidden) needs a pattern starting with '.'; "*.*"
// is every name, as it always was. Characters are UTF-8 sequences.
bool WildcardMatch(std::string_view pattern, std::string_view name);
inline bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

struct DeleteResult {
  int deleted = 0;
  int error = dir_error::kOk;  // the first file that would not go, or kFileNotFound when none matched
};

struct DirectoryListing {
  std::vector<DirectoryEntry> entries;  // sorted by name, without dot files
  int error = dir_error::kOk;
};

// The operating-system services of the drive and directory screen. Paths are
// native (UTF-8, '/'). Every operation is virtual so that tests can stand in
// for the disk figures and the sub-shell.
class DirectoryService {
 public:
  virtual ~DirectoryService() = default;

  // Absolute current directory ("/" for the root); error set when the system
  // cannot tell (the directory was removed under us).
  struct Current {
    std::string path;
    int error = dir_error::kOk;
  };
  virtual Current CurrentDirectory();
  virtual int ChangeDirectory(const std::string& path);
  virtual int MakeDirectory(const std::string& path);
  // Refuses the current directory itself (a POSIX system would remove it).
  virtual int RemoveDirectory(const std::string& path);
  virtual DiskSpace Space();
  // Deletes one plain file of the current directory; a name with '/', a
  // directory or anything but a file is refused. Never follows a wildcard.
  virtual int DeleteFile(const std::string& name);
  // Deletes every plain file of the current directory that pattern matches
  // (WildcardMatch, no shell); directories and links stay.
  virtual DeleteResult DeleteMatching(const std::string& pattern);
  virtual DirectoryListing ListCurrentDirectory();
  // Runs the user's interactive shell ($SHELL, else /bin/sh) and waits for it
  // to end. The caller gives the terminal up around it.
  virtual void RunInteractiveShell();
};

// The services of this process.
DirectoryService& SystemDirectoryService();

// The drive and directory operations of the screen, over the one drive.
enum class DirectoryAction {
  kReadCurrent,  // read the current directory
  kChange,       // if drive is not 0 make it the current drive, then change to path
  kMake,         // make directory path
  kRemove,       // remove directory path
};

// path on return is the current directory without its leading '/' (empty for
// the root) for kReadCurrent, else the path given; drive on return is the
// current drive.
struct DirectoryOperationResult {
  int drive = kOnlyDrive;
  std::string path;
  int error = dir_error::kOk;
};
DirectoryOperationResult DirectoryOperation(DirectoryService& service, DirectoryAction action, int drive,
                                            const std::string& path);

struct DiskInfo {
  std::string path;  // current directory, as DirectoryAction::kReadCurrent gives it
  std::uint64_t freeBytes = 0;
  std::uint64_t totalBytes = 0;
  int error = dir_error::kOk;
};
// drive 0 is the current drive; an invalid drive gives error 15 and no figures.
DiskInfo GetDiskInfo(DirectoryService& service, int drive);

}  // namespace ventaro
