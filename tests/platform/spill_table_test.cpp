// The hash table that moves from memory to a temporary file, against a map.
#include "platform/spill_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/error_trap.h"

namespace ventaro {
namespace {

std::vector<std::string> Entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  return names;
}

// Keys of 1 to keySize bytes, no NUL, many alike at the start as names are.
std::string KeyOf(std::uint64_t n, std::size_t keySize) {
  std::uint64_t x = n * 0x9E3779B97F4A7C15ull;
  std::string key = "K" + std::to_string(n);
  key += std::string((x >> 7) % 6, static_cast<char>('a' + x % 26));
  key.resize(std::min(key.size(), keySize));
  return key;
}

// Every value read back is the last one put, whether the slots are in memory,
// in a file from the start, or moved there as the table grows; a cache of
// three pages makes almost every look-up a read of the file. The file has no
// name: the directory stays empty.
TEST(SpillTable, ATableInAFileHoldsWhatOneInMemoryHolds) {
  const struct {
    const char* what;
    std::size_t memoryBytes, cacheBytes, keySize;
    bool namedFile, endsInFile;
  } budgets[] = {
      {"in memory", std::size_t{64} << 20, 1 << 20, 8, false, false},
      {"in a file from the first entry", 0, 3 * 4096, 8, false, true},
      {"moved to a file as it grows", 64 * 1024, 3 * 4096, 8, false, true},
      {"long keys, records across no page", 0, 5 * 4096, 32, false, true},
      {"a named file removed at once", 0, 3 * 4096, 8, true, true},
  };
  for (const auto& b : budgets) {
    TempDir dir;
    SpillBudget budget;
    budget.memoryBytes = b.memoryBytes;
    budget.cacheBytes = b.cacheBytes;
    budget.directory = dir.path().string();
    budget.namedFile = b.namedFile;
    std::map<std::string, std::uint64_t> want;
    {
      SpillTable table(b.keySize, sizeof(std::uint64_t), budget, "the test's keys");
      std::uint64_t value = 0;
      EXPECT_FALSE(table.Get("K1", &value)) << b.what;
      for (std::uint64_t n = 0; n < 20000; ++n) {
        // Each key put again later with another value; some looked up first.
        const std::string key = KeyOf(n % 13000, b.keySize);
        const std::uint64_t put = n * 7 + 1;
        if (n % 3 == 0) {
          const auto found = want.find(key);
          const bool got = table.Get(key, &value);
          ASSERT_EQ(got, found != want.end()) << b.what << " " << key;
          if (got) {
            ASSERT_EQ(value, found->second) << b.what << " " << key;
          }
        }
        table.Put(key, &put);
        want[key] = put;
      }
      EXPECT_EQ(table.size(), want.size()) << b.what;
      EXPECT_EQ(table.inFile(), b.endsInFile) << b.what;
      for (const auto& [key, put] : want) {
        ASSERT_TRUE(table.Get(key, &value)) << b.what << " " << key;
        ASSERT_EQ(value, put) << b.what << " " << key;
      }
      for (const char* absent : {"absent", "K", "K1\xFF"}) EXPECT_FALSE(table.Get(absent, &value)) << b.what;
      EXPECT_EQ(Entries(dir), std::vector<std::string>{}) << b.what;
      EXPECT_THROW(table.Put(std::string("K\0", 2), &value), std::invalid_argument) << b.what;
    }
    EXPECT_EQ(budget.inMemory, 0u) << b.what << ": the memory is given back";
  }
}

// Tables of one budget share its memory: once the first holds it, the next
// one goes to a file, and memory given back can be taken again.
TEST(SpillTable, TablesOfOneBudgetShareItsMemory) {
  TempDir dir;
  SpillBudget budget;
  // 2000 entries of 12 bytes take 4096 slots (48 KB), 72 KB as they grow.
  budget.memoryBytes = 100 * 1024;
  budget.directory = dir.path().string();
  const std::uint32_t one = 1;
  {
    SpillTable first(8, sizeof one, budget, "the first keys");
    for (int n = 0; n < 2000; ++n) first.Put(KeyOf(static_cast<std::uint64_t>(n), 8), &one);
    ASSERT_FALSE(first.inFile());
    SpillTable second(8, sizeof one, budget, "the second keys");
    for (int n = 0; n < 2000; ++n) second.Put(KeyOf(static_cast<std::uint64_t>(n), 8), &one);
    EXPECT_TRUE(second.inFile());
  }
  SpillTable third(8, sizeof one, budget, "the third keys");
  for (int n = 0; n < 2000; ++n) third.Put(KeyOf(static_cast<std::uint64_t>(n), 8), &one);
  EXPECT_FALSE(third.inFile());
}

// A file that cannot grow (a full disk, here the file-size limit) is the
// table's error, saying what it holds and where, never a lost entry.
TEST(SpillTable, AFullDiskIsAnErrorNamingWhatTheTableHolds) {
  for (bool named : {false, true}) {
    TempDir dir;
    SpillBudget budget;
    budget.memoryBytes = 0;
    budget.cacheBytes = 3 * 4096;
    budget.directory = dir.path().string();
    budget.namedFile = named;
    SpillTable table(8, sizeof(std::uint64_t), budget, "the case names");
    std::uint64_t put = 0;
    std::string error;
    int code = 0;
    {
      FileSizeLimit limit(64 * 1024);
      try {
        for (; put < 100000; ++put) table.Put(KeyOf(put, 8), &put);
      } catch (const TrapError& e) {
        error = e.what();
        code = e.code();
      }
    }
    EXPECT_EQ(code, trap::kDiskFull) << named;
    EXPECT_EQ(error.rfind("cannot write the case names to a temporary file in " + dir.path().string() + ": ", 0), 0u)
        << error;
    EXPECT_GT(put, 1000u) << "the file took some entries first";
    EXPECT_LT(put, 100000u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{}) << named;
  }
}

}  // namespace
}  // namespace ventaro
