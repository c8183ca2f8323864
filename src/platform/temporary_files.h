#pragma once
#include <cstddef>
#include <string_view>

namespace ventaro {

struct TemporaryFileSlot;

// The temporary files the program has open at the moment, so that a signal
// that ends it removes them (RemoveTemporaryFiles) instead of leaving them
// behind. Each is held as a descriptor of its directory and its short name
// in slots allocated ahead, which a handler walks without locking or
// allocating; the slots grow with the files open at once.
class TemporaryFileMark {
 public:
  TemporaryFileMark() = default;
  // Marks dir/name, name at most kMaxName bytes; dirFd stays the caller's
  // and must stay open while the mark is held. A mark that finds no slot
  // (out of memory) marks nothing: the file is then only removed by a later run.
  TemporaryFileMark(int dirFd, std::string_view name);
  ~TemporaryFileMark() { Release(); }
  TemporaryFileMark(TemporaryFileMark&& other) noexcept;
  TemporaryFileMark& operator=(TemporaryFileMark&& other) noexcept;
  TemporaryFileMark(const TemporaryFileMark&) = delete;
  TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

  // The file is renamed or removed: it is no longer the handler's.
  void Release();

  static constexpr std::size_t kMaxName = 55;

 private:
  TemporaryFileSlot* slot_ = nullptr;
};

// Held by a thread while it makes a marked temporary file (from before the
// open to after it), so that an end signal handled on another thread meets
// the file either made, and removes it, or not made at all: the removal
// waits for the makings under way (a short while at most), and once it has
// begun, no making starts (ok() is false).
class TemporaryFileMaking {
 public:
  TemporaryFileMaking();
  ~TemporaryFileMaking();
  TemporaryFileMaking(const TemporaryFileMaking&) = delete;
  TemporaryFileMaking& operator=(const TemporaryFileMaking&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Removes every marked temporary file; for the end of the program, as no
// temporary file is made after it. Async-signal-safe.
void RemoveTemporaryFiles();

}  // namespace ventaro
