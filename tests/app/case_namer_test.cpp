// The names of a meter list's rows, kept in memory and in a temporary file.
#include "app/case_namer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/batch_size.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_data.h"
#include "platform/error_trap.h"

namespace ventaro {
namespace {

// A budget that holds nothing in memory: every name goes to a file, read
// through a cache of three pages.
SpillBudget InAFile(const TempDir& tmp) {
  SpillBudget budget;
  budget.memoryBytes = 0;
  budget.cacheBytes = 3 * 4096;
  budget.directory = tmp.path().string();
  return budget;
}

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The names of rows that share names, take names of other rows' suffixes,
// are long, non-ASCII or find a case file of another case in the directory:
// the same whether the namer keeps them in memory or in a file.
TEST(CaseNamer, NamesKeptInAFileAreTheNamesKeptInMemory) {
  TempDir dir, tmp;
  for (const char* file : {"PUMP.CAS", "valve.cas", "Mixed.Cas", "\xC3\x84\xC3\xB6Xy.cAs", "P_4.CAS", "LONGERNAME.CAS",
                           "NOTE.TXT", ".CAS", "\xFF.CAS"})
    WriteTestFile(dir.File(file), "old");
  std::vector<std::string> rows = {"pump", "VALVE",   "mixed", "\xC3\x84\xC3\x96Xy", "\xC3\x84\xC3\xB6xY",
                                   "P_3",  "LONGERNA"};
  for (int i = 0; i < 6; ++i) rows.push_back("P");
  for (int i = 0; i < 3; ++i) rows.push_back("\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9");
  rows.insert(rows.end(), {"ABCDEF_2", "ABCDEF", "abcdef", "FT-1"});
  // A plant's tags, all cut to one name, among enough others that the
  // cache of the file's pages is read and written again and again.
  const std::size_t firstPlant = rows.size();
  for (int i = 0; i < 3000; ++i) {
    if (i % 10 == 0) rows.push_back("PLANT-01");
    rows.push_back("R" + std::to_string(i));
  }

  CaseNamer inMemory(dir.path().string());
  CaseNamer inFile(dir.path().string(), InAFile(tmp));
  std::vector<CaseNamer::Named> named;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int line = static_cast<int>(i) + 2;
    const CaseNamer::Named a = inMemory.Name(rows[i], line), b = inFile.Name(rows[i], line);
    ASSERT_EQ(b.name, a.name) << rows[i] << " line " << line;
    ASSERT_EQ(b.fileName, a.fileName) << rows[i];
    ASSERT_EQ(b.exists, a.exists) << rows[i];
    ASSERT_EQ(b.renamedFrom, a.renamedFrom) << rows[i];
    ASSERT_EQ(b.error, a.error) << rows[i];
    named.push_back(a);
  }
  EXPECT_FALSE(inMemory.inFile());
  EXPECT_TRUE(inFile.inFile());
  EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{}) << "the file has no name";

  // What they are: the directory's own case, suffixes past taken names,
  // names cut by characters, the line each name was taken on.
  const struct {
    std::size_t row;
    const char* name;
    const char* fileName;
    bool exists;
    int renamedFrom;
  } want[] = {
      {0, "pump", "PUMP.CAS", true, 0},
      {1, "VALVE", "valve.cas", true, 0},
      {2, "mixed", "Mixed.Cas", true, 0},
      {3, "\xC3\x84\xC3\x96Xy", "\xC3\x84\xC3\x96Xy.CAS", false, 0},  // only ASCII letters have case
      {4, "\xC3\x84\xC3\xB6xY", "\xC3\x84\xC3\xB6Xy.cAs", true, 0},
      {6, "LONGERNA", "LONGERNA.CAS", false, 0},
      {8, "P_2", "P_2.CAS", false, 9},
      {9, "P_4", "P_4.CAS", true, 9},  // P_3 is a row's; P_4 only a file's
      {12, "P_7", "P_7.CAS", false, 9},
      {14, "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC_2",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC_2.CAS", false, 15},
      {17, "ABCDEF", "ABCDEF.CAS", false, 0},
      {18, "abcdef_3", "abcdef_3.CAS", false, 19},  // ABCDEF_2 is taken by a row of its own
      {firstPlant + 11, "PLANT-_2", "PLANT-_2.CAS", false, 22},
      {firstPlant + 98 * 11, "PLANT_99", "PLANT_99.CAS", false, 22},
      {firstPlant + 99 * 11, "PLAN_100", "PLAN_100.CAS", false, 22},
      {firstPlant + 299 * 11, "PLAN_300", "PLAN_300.CAS", false, 22},
  };
  for (const auto& w : want) {
    EXPECT_EQ(named[w.row].name, w.name) << w.row;
    EXPECT_EQ(named[w.row].fileName, w.fileName) << w.row;
    EXPECT_EQ(named[w.row].exists, w.exists) << w.row;
    EXPECT_EQ(named[w.row].renamedFrom, w.renamedFrom) << w.row;
  }
}

constexpr const char* kHeader =
    "tag,fluid type,inlet pressure,inlet temperature,pipe,pipe diameter,pipe material,device,device material,"
    "full-scale dp,beta\r\n";
constexpr const char* kRow = ",water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n";

struct Sized {
  int status = 0;
  std::string messages, table;
  std::vector<std::string> files;
};

Sized Size(const TempDir& dir, const std::string& list, const SpillBudget& names,
           const std::string& table = "table.csv") {
  std::filesystem::remove_all(dir.path() / "out");
  std::filesystem::create_directories(dir.path() / "out");
  WriteTestFile(dir.path() / "out" / "p_2.cas", "old");
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = (dir.path() / "out").string();
  options.tablePath = table == "/dev/null" ? table : dir.File(table);
  options.names = names;
  Sized out;
  {
    CapturedStderr err(dir.File("stderr"));
    out.status = RunBatchSize(dir.File("plant.csv"), options);
    out.messages = err.Finish();
  }
  out.table = ReadWholeFile(options.tablePath);
  out.files = Entries(dir.path() / "out");
  return out;
}

// A run whose names go to a file writes the files, messages and table of one
// that keeps them in memory.
TEST(CaseNamer, ASizeWithItsNamesInAFileIsTheSizeWithThemInMemory) {
  TempDir dir, tmp;
  std::string list = kHeader;
  for (int i = 0; i < 40; ++i) list += std::string(i % 3 == 0 ? "P" : "Q" + std::to_string(i)) + kRow;
  list += std::string("P_3") + kRow;
  const Sized inMemory = Size(dir, list, SpillBudget{});
  const Sized inFile = Size(dir, list, InAFile(tmp));
  EXPECT_EQ(inMemory.status, 1) << "p_2.cas is not replaced";
  EXPECT_EQ(inFile.status, inMemory.status);
  EXPECT_EQ(inFile.files, inMemory.files);
  EXPECT_EQ(inFile.messages, inMemory.messages);
  EXPECT_EQ(inFile.table, inMemory.table);
  EXPECT_NE(inMemory.messages.find(":5: P.CAS is the name of line 2; written as P_2.CAS\n"), std::string::npos)
      << inMemory.messages;
  EXPECT_NE(inMemory.messages.find(":5: p_2.cas exists; not replaced\n"), std::string::npos);
  EXPECT_NE(inMemory.messages.find(":8: P.CAS is the name of line 2; written as P_3.CAS\n"), std::string::npos);
  EXPECT_NE(inMemory.messages.find(":42: P_3.CAS is the name of line 8; written as P_3_2.CAS\n"), std::string::npos);
  EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{});
}

// Names that cannot be kept (the file of the names cannot grow: a full disk)
// end the run at their row with that error: the rows before are written
// under their own names, none after, and the run fails.
TEST(CaseNamer, NamesThatCannotBeKeptEndTheRunAtTheirRow) {
  TempDir dir, tmp;
  std::string list = kHeader;
  // Long names: their slots of 40 bytes fill the file's pages soon. The
  // table goes where the limit does not reach.
  const std::string longName = "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4";
  for (int i = 0; i < 200; ++i) list += longName + std::to_string(i) + kRow;
  Sized sized;
  {
    FileSizeLimit limit(8 * 1024);
    sized = Size(dir, list, InAFile(tmp), "/dev/null");
  }
  EXPECT_EQ(sized.status, 1);
  // "plant.csv:LINE: cannot write the case names to a temporary file in TMP: REASON; the rest ..."
  const std::string middle = ": cannot write the case names to a temporary file in " + tmp.path().string() + ": ";
  const std::string tail = "; the rest of the list is not sized\n";
  const std::size_t at = sized.messages.find(middle);
  ASSERT_NE(at, std::string::npos) << sized.messages;
  const std::size_t lineStart = sized.messages.rfind('\n', at) + 1;  // npos + 1 == 0
  const std::size_t listAt = sized.messages.rfind("plant.csv:", at);
  ASSERT_TRUE(listAt != std::string::npos && listAt >= lineStart) << sized.messages;
  const std::string lineNumber = sized.messages.substr(listAt + 10, at - listAt - 10);
  ASSERT_FALSE(lineNumber.empty()) << sized.messages;
  ASSERT_EQ(lineNumber.find_first_not_of("0123456789"), std::string::npos) << sized.messages;
  const std::size_t end = sized.messages.find('\n', at);
  ASSERT_NE(end, std::string::npos) << sized.messages;
  const std::string reasonAndTail = sized.messages.substr(at + middle.size(), end + 1 - at - middle.size());
  ASSERT_GT(reasonAndTail.size(), tail.size()) << "a reason is given: " << sized.messages;
  ASSERT_TRUE(reasonAndTail.ends_with(tail)) << sized.messages;
  const int stoppedAt = std::stoi(lineNumber);
  ASSERT_GT(stoppedAt, 50);
  ASSERT_LT(stoppedAt, 202);
  std::vector<std::string> want = {"p_2.cas"};
  for (int i = 0; i + 2 < stoppedAt; ++i) want.push_back(longName + std::to_string(i) + ".CAS");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(sized.files, want);
  EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace ventaro
