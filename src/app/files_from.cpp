#include "app/files_from.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/error_text.h"

namespace ventaro {

namespace {

// Read piece by piece: a pipe (a command's output, standard input) has no size.
class LineSplitter {
 public:
  explicit LineSplitter(std::vector<std::string>& names) : names_(names) {}
  // False at a NUL byte.
  bool Take(std::string_view bytes) {
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
      partial_.append(bytes.substr(0, end));
      if (!Line()) return false;
    }
    partial_.append(bytes);
    return true;
  }
  bool Finish() { return Line(); }
  std::size_t lines() const { return lines_; }

 private:
  bool Line() {
    ++lines_;
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    if (partial_.find('\0') != std::string::npos) return false;
    if (!partial_.empty()) names_.push_back(std::move(partial_));
    partial_.clear();
    return true;
  }
  std::vector<std::string>& names_;
  std::string partial_;
  std::size_t lines_ = 0;
};

}  // namespace

bool ReadFilesFrom(const std::string& path, std::vector<std::string>& names, std::string& error) {
  const bool standardInput = path == "-";
  const std::string shown = standardInput ? "standard input" : path;
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + shown + ": " + ErrorText(errno);
    return false;
  }
  LineSplitter lines(names);
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "cannot read " + shown + ": " + ErrorText(errno);
      ok = false;
      break;
    }
    if (got == 0) {
      ok = lines.Finish();
      break;
    }
    if (!lines.Take(std::string_view(buffer, static_cast<std::size_t>(got)))) {
      ok = false;
      break;
    }
  }
  if (!ok && error.empty())
    error = shown + ":" + std::to_string(lines.lines()) + ": a NUL byte in a file name; give one name a line";
  if (!standardInput) ::close(fd);
  return ok;
}

}  // namespace ventaro
