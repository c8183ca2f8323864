// The summary table: ventaro --table CASE.CAS ... [--output FILE].
#include "app/batch_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"
#include "formats/csv.h"
#include "sheet/case_table.h"

namespace ventaro {
namespace {

// Runs RunBatchTable on good and bad cases and checks the CSV it writes, the messages on standard
// error and the returned status. HeaderRecord builds the expected first record from
// CaseTableHeadings, and Records cuts a table into its records, so the tests follow the column
// list without a fixed number of columns. A case that fails still has its row, with the path first
// and the reason in the last column, and makes the status 1.
std::string HeaderRecord() {
  std::string header;
  AppendCsvRecord(header, CaseTableHeadings());
  return header;
}

// The records of a table, each without its CR LF; a record of a field with
// a line break does not occur in these tables.
std::vector<std::string> Records(const std::string& table) {
  std::vector<std::string> records;
  std::size_t start = 0;
  // Steps over both characters of the CR LF. For "a\r\nb\r\n" start goes 0, 3, 6, which gives the
  // records a and b.
  for (std::size_t end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2)
    records.push_back(table.substr(start, end - start));
  // Text after the last CR LF is not returned as a record; it leaves start short of the size and
  // fails here.
  EXPECT_EQ(start, table.size()) << "the table ends with CR LF";
  return records;
}

// The record of a case that failed: its file, its error cell in the error
// column, and the later columns (the corrections, the U95 flows) empty.
std::string FailedRecord(const std::string& file, const std::string& errorCell) {
  const std::vector<std::string> headings = CaseTableHeadings();
  const auto error = std::find(headings.begin(), headings.end(), "error");
  EXPECT_NE(error, headings.end());
  return file + std::string(error - headings.begin(), ',') + errorCell + std::string(headings.end() - error - 1, ',');
}

TEST(BatchTable, OneRowPerCaseInOrderAndFailuresKeepTheirRow) {
  TempDir dir;
  const std::string water = (TestDataDir() / "WATER.CAS").string();
  const std::string gas = (TestDataDir() / "GAS.CAS").string();
  const std::string notes = dir.File("NOTES.CAS");
  WriteTestFile(notes, "just some notes\r\n");
  const std::string missing = dir.File("MISSING.CAS");
  const std::string out = dir.File("plant.csv");

  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchTable({water, notes, gas, missing}, out);
  const std::string messages = err.Finish();

  EXPECT_EQ(status, 1);
  const std::string table = ReadWholeFile(out);
  ASSERT_EQ(table.compare(0, HeaderRecord().size(), HeaderRecord()), 0) << table;
  const std::vector<std::string> records = Records(table);
  ASSERT_EQ(records.size(), 5u);
  // A case header with a comma is quoted.
  EXPECT_EQ(records[1].rfind(water + ",FT-101,\"Cooling water, unit 3\",ISO 5167:1980,Water,", 0), 0u) << records[1];
  const std::string notCase = "not a case file: Line 2, item 1 (UnitSet.flowUnit): the file ends early";
  EXPECT_EQ(records[2], FailedRecord(notes, "\"" + notCase + "\""));
  EXPECT_EQ(records[3].rfind(gas + ",FT-505,", 0), 0u) << records[3];
  EXPECT_EQ(records[4], FailedRecord(missing, "cannot read: No such file or directory"));
  // Only the failures are reported, each with its file.
  EXPECT_EQ(messages, "ventaro: " + notes + ": " + notCase + "\nventaro: " + missing +
                          ": cannot read: No such file or directory\n");
  // Nothing but the table is left in the directory.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NOTES.CAS", "plant.csv", "stderr"}));
}

TEST(BatchTable, StandardOutputGetsTheSameTable) {
  TempDir dir;
  const std::vector<std::string> cases = {(TestDataDir() / "OIL.CAS").string(), (TestDataDir() / "AIR.CAS").string()};
  CapturedStderr err(dir.File("stderr"));
  const int toFile = RunBatchTable(cases, dir.File("table.csv"));
  // Despite its name the class captures the descriptor it is given, here standard output.
  CapturedStderr out(dir.File("stdout"), STDOUT_FILENO);
  // An empty output name stands for standard output.
  const int toStandardOutput = RunBatchTable(cases, "");
  // Finished before the first check, because GoogleTest reports failures on standard output and
  // they would otherwise go into the capture.
  const std::string printed = out.Finish();
  EXPECT_EQ(err.Finish(), "");
  EXPECT_EQ(toFile, 0);
  EXPECT_EQ(toStandardOutput, 0);
  EXPECT_EQ(printed, ReadWholeFile(dir.File("table.csv")));
  EXPECT_EQ(Records(printed).size(), 3u);
}

TEST(BatchTable, PipesAndDevicesAreRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = dir.File("FIFO.CAS");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchTable({fifo, "/dev/zero"}, dir.File("table.csv"));
  err.Finish();
  EXPECT_EQ(status, 1);
  const std::vector<std::string> records = Records(ReadWholeFile(dir.File("table.csv")));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], FailedRecord(fifo, "cannot read: not a regular file"));
  EXPECT_EQ(records[2], FailedRecord("/dev/zero", "cannot read: not a regular file"));
}

TEST(BatchTable, AnOutputThatCannotBeWrittenIsReportedAndLeftAlone) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("table.csv"));
  // Two kinds of failure: a path whose directories do not exist, and a name already taken by a
  // directory, which a file cannot replace.
  for (const std::string& out : {dir.File("no/such/dir/table.csv"), dir.File("table.csv")}) {
    CapturedStderr err(dir.File("stderr"));
    const int status = RunBatchTable({(TestDataDir() / "WATER.CAS").string()}, out);
    const std::string messages = err.Finish();
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(messages.find(out), std::string::npos) << messages;
  }
  // The directory in the way is still there, and the missing parent directories were not made for
  // the output.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("table.csv")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

TEST(BatchTable, AnOldTableIsReplacedWhole) {
  TempDir dir;
  const std::string out = dir.File("table.csv");
  WriteTestFile(out,
                "an old table that is longer than the new one will be, by a good margin, so that a table "
                "written over it in place would leave its end behind ................................"
                "..........................................................................."
                "..........................................................................."
                "...........................................................................\r\n");
  CapturedStderr err(dir.File("stderr"));
  EXPECT_EQ(RunBatchTable({dir.File("MISSING.CAS")}, out), 1);
  err.Finish();
  EXPECT_EQ(ReadWholeFile(out),
            HeaderRecord() + FailedRecord(dir.File("MISSING.CAS"), "cannot read: No such file or directory") + "\r\n");
}

}  // namespace
}  // namespace ventaro
