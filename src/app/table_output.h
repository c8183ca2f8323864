#pragma once
// Where a batch table or list goes: standard output, or a file through the
// safe writer, with the output time-out.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounded_writer.h"
#include "platform/error_text.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace ventaro {

// A table or list goes out in pieces of this size as its rows come: a pipe
// sees them early, and the whole is never held.
inline constexpr std::size_t kChunk = std::size_t{1} << 16;

// Where the rows go: standard output, or a file through the safe writer.
class TableOutput {
 public:
  // what names the output in messages ("table", "list").
  TableOutput(const std::string& path, std::chrono::milliseconds timeout, std::string what = "table")
      : timeout_(timeout), what_(std::move(what)), standardOutput_(STDOUT_FILENO, timeout, true) {
    if (path.empty() || path == "-") return;
    file_ = std::make_unique<SafeFileWriter>(path, timeout);
  }
  // Throws TrapError naming the output.
  void Write(std::string_view bytes) {
    if (file_) return file_->Write(bytes);
    const BoundedWriter::Result r = standardOutput_.Write(bytes);
    if (r.outcome == BoundedWriter::Outcome::kFailed)
      throw TrapError(TrapCodeForErrno(r.error),
                      "cannot write the " + what_ + " to standard output: " + ErrorText(r.error));
    if (r.outcome == BoundedWriter::Outcome::kTimedOut)
      throw TrapError(trap::kDiskNotReady, "standard output took nothing of the " + what_ + " for " +
                                               std::to_string(timeout_.count() / 1000) + " s");
  }
  void Commit() {
    if (file_) file_->Commit();
  }

 private:
  std::chrono::milliseconds timeout_;
  std::string what_;
  BoundedWriter standardOutput_;
  std::unique_ptr<SafeFileWriter> file_;
};

// What the program reads a file of this name as: "case file" (NAME.CAS) or
// "unit file" (NAME.UNI), the extension's case ignored; else "". No output
// goes onto such a name, whether or not the file exists yet.
inline std::string ReadAsCaseOrUnitFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  if (name.size() <= 4 || name[name.size() - 4] != '.') return "";
  std::string ext = name.substr(name.size() - 3);
  for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return ext == "CAS" ? "case file" : ext == "UNI" ? "unit file" : "";
}

// The case file that the output would overwrite or append to, or "".
inline std::string InputUnderOutput(const std::vector<std::string>& casePaths, const std::string& outputPath) {
  const bool toStandardOutput = outputPath.empty() || outputPath == "-";
  for (const std::string& path : casePaths)
    if (toStandardOutput ? SameFile(STDOUT_FILENO, path) : SameFile(outputPath, path)) return path;
  return "";
}

}  // namespace ventaro
