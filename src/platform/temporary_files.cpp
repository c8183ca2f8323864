#include "platform/temporary_files.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace ventaro {

// A slot is free (kFree), taken while its name is filled in (kFilling), or
// holds a file (kMarked): the handler only reads a marked slot, whose name
// and descriptor were stored before the state said so.
enum : int { kFree = 0, kFilling = 1, kMarked = 2 };

struct TemporaryFileSlot {
  std::atomic<int> state{kFree};
  int dirFd = -1;
  char name[TemporaryFileMark::kMaxName + 1] = {};
};

namespace {

constexpr std::size_t kSlotsPerBlock = 256;
constexpr std::size_t kMaxBlocks = 4096;  // a million files open at once
struct Block {
  TemporaryFileSlot slots[kSlotsPerBlock];
};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<Block*>::is_always_lock_free);

// Blocks are added under a lock and never freed, so a handler never meets
// freed memory. The search for a free slot starts after the last one taken:
// a batch takes its slots one after the other and frees them together, so
// the next free one is found at once.
Block g_first;
std::atomic<Block*> g_blocks[kMaxBlocks] = {&g_first};
std::atomic<std::size_t> g_blockCount{1};
std::atomic<std::size_t> g_cursor{0};
std::mutex g_growing;

TemporaryFileSlot& SlotAt(std::size_t i) {
  return g_blocks[i / kSlotsPerBlock].load(std::memory_order_acquire)->slots[i % kSlotsPerBlock];
}

TemporaryFileSlot* TakeSlot() {
  for (;;) {
    const std::size_t count = g_blockCount.load(std::memory_order_acquire) * kSlotsPerBlock;
    const std::size_t start = g_cursor.load(std::memory_order_relaxed) % count;
    for (std::size_t n = 0; n < count; ++n) {
      const std::size_t i = (start + n) % count;
      TemporaryFileSlot& slot = SlotAt(i);
      int expected = kFree;
      if (slot.state.load(std::memory_order_relaxed) == kFree &&
          slot.state.compare_exchange_strong(expected, kFilling)) {
        g_cursor.store(i + 1, std::memory_order_relaxed);
        return &slot;
      }
    }
    const std::lock_guard<std::mutex> lock(g_growing);
    const std::size_t blocks = g_blockCount.load(std::memory_order_acquire);
    if (blocks * kSlotsPerBlock != count) continue;  // another thread added one
    if (blocks == kMaxBlocks) return nullptr;
    Block* block = new (std::nothrow) Block;
    if (!block) return nullptr;
    g_blocks[blocks].store(block, std::memory_order_release);
    g_blockCount.store(blocks + 1, std::memory_order_release);
    g_cursor.store(count, std::memory_order_relaxed);
  }
}

}  // namespace

TemporaryFileMark::TemporaryFileMark(int dirFd, std::string_view name) {
  if (name.empty() || name.size() > kMaxName) return;
  slot_ = TakeSlot();
  if (!slot_) return;
  slot_->dirFd = dirFd;
  std::memcpy(slot_->name, name.data(), name.size());
  slot_->name[name.size()] = '\0';
  slot_->state.store(kMarked, std::memory_order_release);
}

TemporaryFileMark::TemporaryFileMark(TemporaryFileMark&& other) noexcept : slot_(std::exchange(other.slot_, nullptr)) {}

TemporaryFileMark& TemporaryFileMark::operator=(TemporaryFileMark&& other) noexcept {
  if (this != &other) {
    Release();
    slot_ = std::exchange(other.slot_, nullptr);
  }
  return *this;
}

void TemporaryFileMark::Release() {
  if (!slot_) return;
  slot_->state.store(kFree, std::memory_order_release);
  slot_ = nullptr;
}

namespace {

std::atomic<int> g_making{0};
std::atomic<bool> g_ending{false};

}  // namespace

TemporaryFileMaking::TemporaryFileMaking() {
  g_making.fetch_add(1);
  ok_ = !g_ending.load();
  if (!ok_) g_making.fetch_sub(1);
}

TemporaryFileMaking::~TemporaryFileMaking() {
  if (ok_) g_making.fetch_sub(1);
}

void RemoveTemporaryFiles() {
  const int savedErrno = errno;
  // Either a making sees the end and makes nothing, or this sees it and
  // waits for its file. Not for long: the making may be the one this signal
  // interrupted on this very thread.
  g_ending.store(true);
  for (int waited = 0; g_making.load() > 0 && waited < 100; ++waited) {
    timespec pause{0, 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
  const std::size_t blocks = g_blockCount.load(std::memory_order_acquire);
  for (std::size_t b = 0; b < blocks; ++b)
    for (TemporaryFileSlot& slot : g_blocks[b].load(std::memory_order_acquire)->slots)
      // A file renamed into place but not yet released is simply not found.
      if (slot.state.load(std::memory_order_acquire) == kMarked) ::unlinkat(slot.dirFd, slot.name, 0);
  errno = savedErrno;
}

}  // namespace ventaro
