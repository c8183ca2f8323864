#include "platform/temporary_files.h"

#include <fcntl.h>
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

constexpr int kSlotsPerBlock = 256;
struct Block {
  TemporaryFileSlot slots[kSlotsPerBlock];
  std::atomic<Block*> next{nullptr};
};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<Block*>::is_always_lock_free);

// Blocks are added under a lock and never freed, so a handler never meets freed memory.
Block g_first;
std::mutex g_growing;

TemporaryFileSlot* TakeSlot() {
  for (Block* block = &g_first;;) {
    for (TemporaryFileSlot& slot : block->slots) {
      int expected = kFree;
      if (slot.state.load(std::memory_order_relaxed) == kFree && slot.state.compare_exchange_strong(expected, kFilling))
        return &slot;
    }
    Block* next = block->next.load(std::memory_order_acquire);
    if (!next) {
      const std::lock_guard<std::mutex> lock(g_growing);
      next = block->next.load(std::memory_order_acquire);
      if (!next) {
        next = new (std::nothrow) Block;
        if (!next) return nullptr;
        block->next.store(next, std::memory_order_release);
      }
    }
    block = next;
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

void RemoveTemporaryFiles() {
  const int savedErrno = errno;
  for (Block* block = &g_first; block; block = block->next.load(std::memory_order_acquire))
    for (TemporaryFileSlot& slot : block->slots)
      // A file renamed into place but not yet released is simply not found.
      if (slot.state.load(std::memory_order_acquire) == kMarked) ::unlinkat(slot.dirFd, slot.name, 0);
  errno = savedErrno;
}

}  // namespace ventaro
