#include "platform/spill_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/error_text.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "platform/temporary_files.h"

namespace ventaro {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kFirstSlots = 64;

[[noreturn]] void Fail(int err, const std::string& what) {
  throw TrapError(TrapCodeForErrno(err), what + ": " + ErrorText(err));
}

std::string TemporaryDirectory(const SpillBudget& budget) {
  if (!budget.directory.empty()) return budget.directory;
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// A named file in dir, removed as soon as it is open; marked meanwhile, so
// that a signal in between removes it too.
int OpenNamedTemporary(const std::string& dir, const std::string& failure) {
  static std::atomic<unsigned> counter{0};
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) Fail(errno, failure);
  for (int attempt = 0;; ++attempt) {
    const std::string name =
        ".ventaro-" + std::to_string(::getpid()) + "-spill-" + std::to_string(counter.fetch_add(1)) + ".tmp";
    const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && attempt < 100) continue;
    const int openError = errno;
    if (fd < 0) {
      ::close(dirFd);
      Fail(openError, failure);
    }
    TemporaryFileMark mark(dirFd, name);
    const bool removed = ::unlinkat(dirFd, name.c_str(), 0) == 0;
    const int removeError = errno;
    mark.Release();
    ::close(dirFd);
    if (!removed) {
      ::close(fd);
      Fail(removeError, failure);
    }
    return fd;
  }
}

int OpenTemporary(const SpillBudget& budget, const std::string& dir, const std::string& failure) {
  if (!budget.namedFile) {
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // A file system or kernel without unnamed files says so in one of these.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) Fail(errno, failure);
  }
  return OpenNamedTemporary(dir, failure);
}

// The largest prime not above n (at least 2): a cache of that many frames
// maps two pages a power of two apart to different frames.
std::size_t PrimeAtMost(std::size_t n) {
  for (; n > 2; --n) {
    bool prime = true;
    for (std::size_t d = 2; d * d <= n && prime; ++d) prime = n % d != 0;
    if (prime) return n;
  }
  return 2;
}

std::uint64_t Hash(const unsigned char* key, std::size_t size) {
  std::uint64_t h = 0x243F6A8885A308D3ull;
  for (std::size_t at = 0; at < size; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, key + at, std::min<std::size_t>(8, size - at));
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

}  // namespace

// count records of record bytes each, all empty (zero) at first: in memory
// when the budget allows, else in a temporary file of whole pages, a record
// never across two.
class SpillTable::Slots {
 public:
  Slots(std::size_t record, std::size_t count, SpillBudget& budget, const std::string& purpose)
      : record_(record), count_(count), budget_(budget) {
    const std::size_t bytes = record * count;
    if (budget.inMemory + bytes <= budget.memoryBytes) {
      memory_.assign(bytes, 0);
      budget.inMemory += bytes;
      return;
    }
    dir_ = TemporaryDirectory(budget);
    purpose_ = purpose;
    perPage_ = kPage / record;
    const std::size_t pages = (count + perPage_ - 1) / perPage_;
    fd_ = OpenTemporary(budget, dir_, "cannot create a temporary file for " + purpose + " in " + dir_);
    if (::ftruncate(fd_, static_cast<off_t>(pages * kPage)) != 0) {
      const int err = errno;
      ::close(fd_);
      Fail(err, WriteFailure());
    }
    // Read ahead, the kernel would cache the file in large pieces, and each
    // write of one page would then cost as much as the piece.
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
    const std::size_t frames = std::min(pages, PrimeAtMost(std::max<std::size_t>(3, budget.cacheBytes / kPage)));
    cache_.assign(frames * kPage, 0);
    frames_.assign(frames, Frame{});
  }
  ~Slots() {
    if (fd_ >= 0)
      ::close(fd_);
    else
      budget_.inMemory -= memory_.size();
  }
  Slots(const Slots&) = delete;
  Slots& operator=(const Slots&) = delete;

  std::size_t count() const { return count_; }
  bool inFile() const { return fd_ >= 0; }

  // Record i, valid until the next call; write: it is going to be changed.
  unsigned char* At(std::size_t i, bool write) {
    if (fd_ < 0) return memory_.data() + i * record_;
    const std::size_t page = i / perPage_, f = page % frames_.size();
    Frame& frame = frames_[f];
    unsigned char* bytes = cache_.data() + f * kPage;
    if (frame.page != page) {
      if (frame.dirty) WritePage(bytes, frame.page);
      frame = Frame{};
      ReadPage(bytes, page);
      frame.page = page;
    }
    frame.dirty = frame.dirty || write;
    return bytes + (i % perPage_) * record_;
  }

 private:
  struct Frame {
    std::size_t page = SIZE_MAX;
    bool dirty = false;
  };

  std::string WriteFailure() const { return "cannot write " + purpose_ + " to a temporary file in " + dir_; }

  void ReadPage(unsigned char* to, std::size_t page) {
    for (std::size_t done = 0; done < kPage;) {
      const ssize_t got = ::pread(fd_, to + done, kPage - done, static_cast<off_t>(page * kPage + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail(errno, "cannot read " + purpose_ + " from a temporary file in " + dir_);
      if (got == 0) {
        std::memset(to + done, 0, kPage - done);
        return;
      }
      done += static_cast<std::size_t>(got);
    }
  }
  void WritePage(const unsigned char* from, std::size_t page) {
    for (std::size_t done = 0; done < kPage;) {
      const ssize_t put = ::pwrite(fd_, from + done, kPage - done, static_cast<off_t>(page * kPage + done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) Fail(put < 0 ? errno : ENOSPC, WriteFailure());
      done += static_cast<std::size_t>(put);
    }
  }

  std::size_t record_, count_;
  SpillBudget& budget_;
  std::vector<unsigned char> memory_;
  int fd_ = -1;
  std::string dir_, purpose_;
  std::size_t perPage_ = 0;
  std::vector<unsigned char> cache_;
  std::vector<Frame> frames_;
};

SpillTable::SpillTable(std::size_t keySize, std::size_t valueSize, SpillBudget& budget, std::string purpose)
    : keySize_(keySize), valueSize_(valueSize), budget_(budget), purpose_(std::move(purpose)) {
  key_.resize(keySize);
}

SpillTable::~SpillTable() = default;

bool SpillTable::inFile() const { return slots_ && slots_->inFile(); }

bool SpillTable::Pad(std::string_view key) {
  if (key.empty() || key.size() > keySize_ || key.find('\0') != std::string_view::npos) return false;
  std::fill(key_.begin(), key_.end(), 0);
  std::memcpy(key_.data(), key.data(), key.size());
  return true;
}

std::size_t SpillTable::Probe(Slots& slots, const unsigned char* key) {
  const std::size_t mask = slots.count() - 1;
  for (std::size_t i = Hash(key, keySize_) & mask;; i = (i + 1) & mask) {
    const unsigned char* slot = slots.At(i, false);
    // A key never begins with a NUL: that is an empty slot.
    if (slot[0] == 0 || std::memcmp(slot, key, keySize_) == 0) return i;
  }
}

bool SpillTable::Get(std::string_view key, void* value) {
  if (!slots_ || !Pad(key)) return false;
  const unsigned char* slot = slots_->At(Probe(*slots_, key_.data()), false);
  if (slot[0] == 0) return false;
  std::memcpy(value, slot + keySize_, valueSize_);
  return true;
}

void SpillTable::Put(std::string_view key, const void* value) {
  if (!Pad(key)) throw std::invalid_argument("a key of a table is empty, too long or holds a NUL");
  if (!slots_) slots_ = std::make_unique<Slots>(keySize_ + valueSize_, kFirstSlots, budget_, purpose_);
  unsigned char* slot = slots_->At(Probe(*slots_, key_.data()), true);
  if (slot[0] == 0) {
    // At most three quarters full, so that a probe ends soon.
    if ((used_ + 1) * 4 > slots_->count() * 3) {
      Grow();
      slot = slots_->At(Probe(*slots_, key_.data()), true);
    }
    std::memcpy(slot, key_.data(), keySize_);
    ++used_;
  }
  std::memcpy(slot + keySize_, value, valueSize_);
}

void SpillTable::Grow() {
  const std::size_t record = keySize_ + valueSize_;
  auto bigger = std::make_unique<Slots>(record, slots_->count() * 2, budget_, purpose_);
  // In the order of the old slots: the new places of neighbours are near
  // each other too, so a table in a file is moved a page at a time.
  for (std::size_t i = 0; i < slots_->count(); ++i) {
    const unsigned char* slot = slots_->At(i, false);
    if (slot[0] != 0) std::memcpy(bigger->At(Probe(*bigger, slot), true), slot, record);
  }
  slots_ = std::move(bigger);
}

}  // namespace ventaro
