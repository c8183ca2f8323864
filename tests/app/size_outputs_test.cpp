// The outputs of one --size run never go onto each other, the meter list or
// a case or unit file: such a run is refused with exit 2 before anything is
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/batch_size.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kList =
    "file,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,"
    "device material,compute,full-scale flow [m3/h],full-scale dp [kPa],bore [mm]\r\n"
    "A,water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n"
    "L,water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60\r\n";

// Every file under the directory with its contents (a link as where it leads).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    if (e.is_symlink())
      files[name] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file())
      files[name] = ReadWholeFile(e.path());
    else
      files[name] = "(directory)";
  }
  return files;
}

TEST(SizeOutputs, OutputsOntoEachOtherTheListOrACaseFileAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string what;
    std::string list;   // the meter list, in the directory
    std::string table;  // --table, "" for standard output
    std::string printer;
    bool replace = false;
    std::string message;  // a part of what standard error says
  };
  const std::vector<Case> cases = {
      {"--table onto a case file", "plant.csv", "WATER.CAS", "", false, "--table"},
      {"--table onto a case file of --into, not there yet", "plant.csv", "o/A.CAS", "", false, "a case file name"},
      {"--table onto a unit file name", "plant.csv", "site.uni", "", false, "a unit file name"},
      {"--printer into a case file of --into", "plant.csv", "t.csv", "o/A.CAS", false, "--printer"},
      {"--table and --printer one file", "plant.csv", "same.txt", "o/../same.txt", false, "both be written"},
      {"--table and a PDF --printer one file", "plant.csv", "same.pdf", "same.pdf", false, "both be written"},
      {"the list a case file of --into, --replace", "o/A.CAS", "t.csv", "", true, "--replace would overwrite"},
      {"a link in --into to the list, --replace", "plant.csv", "t.csv", "", true, "L.CAS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directory(dir.path() / "o");
    fs::copy_file(TestDataDir() / "WATER.CAS", dir.path() / "WATER.CAS");
    WriteTestFile(dir.File(c.list), kList);
    if (c.what.starts_with("a link")) fs::create_symlink("../plant.csv", dir.path() / "o" / "L.CAS");
    const auto before = Snapshot(dir.path());
    SizeOptions options;
    options.into = dir.File("o");
    options.replace = c.replace;
    options.tablePath = c.table.empty() ? "" : dir.File(c.table);
    if (!c.printer.empty()) options.printer = PrinterTarget::Parse(dir.File(c.printer));
    int status;
    std::string err;
    {
      TempDir errDir;
      CapturedStderr captured(errDir.File("stderr"));
      status = RunBatchSize(dir.File(c.list), options);
      err = captured.Finish();
    }
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
}

// The same outputs apart, and a list among the case files without --replace
// (no row may then replace a file), are written.
TEST(SizeOutputs, OutputsApartAreWritten) {
  TempDir dir;
  fs::create_directory(dir.path() / "o");
  WriteTestFile(dir.File("o/A.CAS"), kList);
  SizeOptions options;
  options.into = dir.File("o");
  options.tablePath = dir.File("table.txt");
  options.printer = PrinterTarget::Parse(dir.File("sheets.txt"));
  int status;
  {
    TempDir errDir;
    CapturedStderr captured(errDir.File("stderr"));
    status = RunBatchSize(dir.File("o/A.CAS"), options);
  }
  EXPECT_EQ(status, 1) << "row A: A.CAS exists";
  EXPECT_EQ(ReadWholeFile(dir.path() / "o" / "A.CAS"), kList);
  EXPECT_TRUE(fs::exists(dir.path() / "o" / "L.CAS"));
  EXPECT_TRUE(fs::exists(dir.path() / "table.txt"));
  EXPECT_TRUE(fs::exists(dir.path() / "sheets.txt"));
}

}  // namespace
}  // namespace ventaro
