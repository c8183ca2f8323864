#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// A file that replaces path once it is complete, written piece by piece: into
// a temporary file in the same directory (".ventaro-<pid>-<n>.tmp") that
// Commit syncs and renames over the old one. Without Commit (a failed write,
// or given up) the temporary file is removed and path stays as it was. The
// temporary files that killed runs of the program left in that directory are
// removed first. Failures throw TrapError.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& path);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  void Write(std::string_view bytes);
  void Commit();

 private:
  [[noreturn]] void Abandon();
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

// Replaces path with contents as a ReplacementFile does.
void WriteFileSafely(const std::string& path, std::string_view contents);

// The error trap code of an errno value: 61 disk full (also the file-size
// limit, EFBIG), 72 media error,
// 71 disk trouble for everything else.
int TrapCodeForErrno(int err);

// True for a name that stays a plain file name in the current directory: not
// empty, not "." or "..", no path separators, drive colons, wildcards, quotes
// or control characters.
bool IsPlainFileName(std::string_view name);

}  // namespace ventaro
