#pragma once
// A hash table of fixed-size keys and values that is held in memory while it
// is small and moves to a temporary file beyond that, so that a table of tens
// of millions of entries costs a fixed amount of memory. The file is read and
// written a page at a time through a small cache (pread and pwrite: mapped
// pages would count as the program's memory), created without a name where
// the file system allows it, so that nothing is left behind however the
// program ends.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventaro {

// What the tables that share one allowance may hold in memory. One budget
// may serve several tables, which then share its memory.
struct SpillBudget {
  // The slots of all its tables in memory together, a table's old slots
  // counted while it grows; a table that would exceed it goes to a file.
  std::size_t memoryBytes = std::size_t{6} << 20;
  std::size_t cacheBytes = std::size_t{1} << 20;  // the page cache of each table in a file
  std::string directory;                          // of the files: "" for $TMPDIR, else /tmp
  bool namedFile = false;    // a named file, removed at once, even where an unnamed one can be made
  std::size_t inMemory = 0;  // held in memory now
};

// Keys are at most keySize bytes, not empty and without a NUL byte; one
// thread uses a table (and its budget) at a time. Failures
// of the file (a full disk) are thrown as TrapError naming what the table
// holds (purpose, "the case names") and the directory; the table is then
// not used again.
class SpillTable {
 public:
  SpillTable(std::size_t keySize, std::size_t valueSize, SpillBudget& budget, std::string purpose);
  ~SpillTable();
  SpillTable(const SpillTable&) = delete;
  SpillTable& operator=(const SpillTable&) = delete;

  // The value of key copied to value (valueSize bytes); false when it has none.
  bool Get(std::string_view key, void* value);
  // Sets the value of key, added when it has none.
  void Put(std::string_view key, const void* value);

  std::size_t size() const { return used_; }
  bool inFile() const;

 private:
  class Slots;
  // key_ set to key padded with NULs; false for a key that cannot be one.
  bool Pad(std::string_view key);
  // The slot that holds key (keySize_ bytes), or the empty one where it would go.
  std::size_t Probe(Slots& slots, const unsigned char* key);
  void Grow();

  std::size_t keySize_, valueSize_;
  SpillBudget& budget_;
  std::string purpose_;
  std::unique_ptr<Slots> slots_;
  std::size_t used_ = 0;
  std::vector<unsigned char> key_;
};

}  // namespace ventaro
