// The batch pipeline: rows that wait for their case files' commit, and an
// output that fails while the others go on.
#include "app/batch_pipeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/batch_size.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

constexpr const char* kHeader =
    "file,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,"
    "device material,compute,full-scale flow [m3/h],full-scale dp [kPa],bore [mm]\r\n";
constexpr const char* kWater = ",water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";
constexpr const char* kLava = ",lava,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";

// The first cell of each row of a table, its header left out.
std::vector<std::string> FirstCells(const std::string& table) {
  std::vector<std::string> cells;
  std::istringstream in(table);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) cells.push_back(line.substr(0, line.find(',')));
  return cells;
}

// Rows in three commits, failed ones among them (the very first, one where a
// commit falls, the last): the table keeps the list's order, and every row
// that computed has its case file.
TEST(BatchPipeline, RowsKeepTheListsOrderAcrossCommits) {
  TempDir dir;
  const int rows = 2 * static_cast<int>(BatchPipeline::kCommitEvery) + 3;
  const auto fails = [rows](int row) { return row == 0 || row == 2000 || row == rows - 1; };
  std::string list = kHeader;
  std::vector<std::string> expected;
  const std::string listPath = dir.File("plant.csv");
  for (int row = 0; row < rows; ++row) {
    // The last row repeats the name of the first that computed: it becomes R1_2.
    const std::string name = row == rows - 2 ? "R1" : "R" + std::to_string(row);
    list += name + (fails(row) ? kLava : kWater);
    expected.push_back(fails(row) ? listPath + ":" + std::to_string(row + 2)
                                  : dir.File((row == rows - 2 ? "R1_2" : name) + ".CAS"));
  }
  WriteTestFile(listPath, list);
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  int status;
  {
    CapturedStderr err(dir.File("stderr"));
    status = RunBatchSize(listPath, options);
    messages = err.Finish();
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(FirstCells(ReadWholeFile(dir.File("table.csv"))), expected);
  for (int row = 0; row < rows; ++row) {
    if (fails(row)) continue;
    EXPECT_TRUE(std::filesystem::exists(expected[static_cast<std::size_t>(row)])) << row;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("R0.CAS")));
  EXPECT_NE(
      messages.find(listPath + ":" + std::to_string(rows) + ": R1.CAS is the name of line 3; written as R1_2.CAS"),
      std::string::npos)
      << messages.substr(0, 2000);
}

// A printer that fails ends the sheets of --size once, with one line; the
// rows go on into their case files and the table.
TEST(BatchPipeline, AFailedPrinterLeavesTheCaseFilesAndTheTable) {
  TempDir dir;
  std::string list = kHeader;
  for (int row = 0; row < 5; ++row) list += "R" + std::to_string(row) + kWater;
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  options.printer = PrinterTarget::Parse("|false");
  std::string messages;
  int status;
  {
    CapturedStderr err(dir.File("stderr"));
    status = RunBatchSize(dir.File("plant.csv"), options);
    messages = err.Finish();
  }
  EXPECT_EQ(status, 1);
  std::size_t faults = 0;
  for (std::size_t at = messages.find("Look after your printer"); at != std::string::npos;
       at = messages.find("Look after your printer", at + 1))
    ++faults;
  EXPECT_EQ(faults, 1u) << messages;
  EXPECT_EQ(FirstCells(ReadWholeFile(dir.File("table.csv"))).size(), 5u);
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(std::filesystem::exists(dir.File("R" + std::to_string(row) + ".CAS")));
}

}  // namespace
}  // namespace ventaro
