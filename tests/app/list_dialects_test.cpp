// Meter lists as spreadsheets export them: their encodings, decimal signs,
// spacer columns and blank rows, and cells that must not reach the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/batch_size.h"
#include "app/batch_table.h"
#include "core/number_format.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "formats/csv.h"
#include "sheet/case_table.h"

namespace ventaro {
namespace {

struct Sized {
  int status = 0;
  std::string messages;
  std::vector<std::string> files;  // in --into
  bool table = false;              // the table was written
};

Sized Size(const TempDir& dir, const std::string& list, std::optional<DecimalSign> decimal = std::nullopt) {
  std::filesystem::create_directories(dir.path() / "out");
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = (dir.path() / "out").string();
  options.tablePath = dir.File("table.csv");
  options.decimal = decimal;
  Sized out;
  {
    CapturedStderr err(dir.File("stderr"));
    out.status = RunBatchSize(dir.File("plant.csv"), options);
    out.messages = err.Finish();
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "out"))
    out.files.push_back(e.path().filename().string());
  std::sort(out.files.begin(), out.files.end());
  out.table = std::filesystem::exists(dir.File("table.csv"));
  return out;
}

constexpr const char* kHeader =
    "tag,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,"
    "device material,full-scale flow [kg/h],full-scale dp [kPa]\r\n";
constexpr const char* kSemicolonHeader =
    "tag;fluid type;inlet pressure [bar];inlet temperature;pipe;pipe diameter [mm];pipe material;device;"
    "device material;full-scale flow [kg/h];full-scale dp [kPa]\r\n";

// What the list is, said once, and nothing written.
TEST(ListDialects, AListThatCannotBeReadIsRefusedBeforeAnythingIsWritten) {
  const struct {
    std::string list;
    const char* message;  // after "ventaro: plant.csv"
  } cases[] = {
      {std::string(kHeader) + "FT-1,water,5,80,general,100,Carbon Steel,Flange taps,304 SS,40000,25\r\n" +
           "K\xFChler,water,5,80,general,100,Carbon Steel,Flange taps,304 SS,40000,25\r\n",
       ": the list is not UTF-8 (line 3): save it as CSV UTF-8"},
      {std::string("\xFF\xFEt\0a\0g\0,\0", 10), ": the list is UTF-16: save it as CSV UTF-8"},
      {std::string("t\0a\0g\0,\0", 8), ": the list is UTF-16: save it as CSV UTF-8"},
      {"tag\tfluid type\tinlet pressure [bar]\r\nFT-1\twater\t5\r\n",
       ": the header has no comma or semicolon: tab-separated lists are not read"},
      // No decimal comma anywhere, and a number a thousands separator may have written.
      {std::string(kSemicolonHeader) + "FT-1;water;5;80;general;100;Carbon Steel;Flange taps;304 SS;40.000;25\r\n",
       ":2: column 'full-scale flow [kg/h]': '40.000' may hold a decimal point or a thousands separator, and no "
       "number of the list tells which: give --decimal comma|point"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const Sized sized = Size(dir, c.list);
    EXPECT_EQ(sized.status, 2) << c.message;
    EXPECT_EQ(sized.messages, "ventaro: " + dir.File("plant.csv") + c.message + "\n");
    EXPECT_TRUE(sized.files.empty()) << c.message;
    EXPECT_FALSE(sized.table) << c.message;
  }
}

// A list beyond the limit is refused whole, never read in part.
TEST(ListDialects, AListLargerThanTheLimitIsRefused) {
  TempDir dir;
  WriteTestFile(dir.File("big.csv"), std::string(kHeader) +
                                         "FT-1,water,5,80,general,100,Carbon Steel,Flange taps,"
                                         "304 SS,40000,25\r\n");
  std::filesystem::resize_file(dir.File("big.csv"), kMaxListBytes + 1);  // sparse: no disk taken
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(dir.File("big.csv"), options), 2);
    messages = err.Finish();
  }
  EXPECT_EQ(messages, "ventaro: " + dir.File("big.csv") +
                          ": the list is larger than the limit of 256 MB; split it into smaller lists\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("FT-1.CAS")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("table.csv")));
}

// One decimal sign per list: with a decimal comma in any number, a point is
// never read as a decimal point, and --decimal says what the list cannot.
TEST(ListDialects, ADecimalCommaListNeverReadsAThousandsSeparator) {
  const std::string row1 = "FT-1;water;5;80;general;100;Carbon Steel;Flange taps;304 SS;40.000;25\r\n";
  const std::string row2 = "FT-2;water;5;80;general;100;Carbon Steel;Flange taps;304 SS;40000;2,5\r\n";
  const char* pointError =
      ":2: column 'full-scale flow [kg/h]': '40.000': a point in a list with decimal commas; thousands "
      "separators are not read\n";
  {
    TempDir dir;
    const Sized sized = Size(dir, kSemicolonHeader + row1 + row2);
    EXPECT_EQ(sized.status, 1);
    EXPECT_NE(sized.messages.find(pointError), std::string::npos) << sized.messages;
    EXPECT_EQ(sized.files, std::vector<std::string>{"FT-2.CAS"});
    EXPECT_EQ(ReadCaseFile(ReadWholeFile(dir.path() / "out" / "FT-2.CAS")).record.fullScaleDiffPressure, 2500);
  }
  {
    TempDir dir;
    const Sized sized = Size(dir, kSemicolonHeader + row1, DecimalSign::kComma);
    EXPECT_EQ(sized.status, 1);
    EXPECT_NE(sized.messages.find(pointError), std::string::npos) << sized.messages;
  }
  {
    TempDir dir;
    // Forty kg/h is too low a flow for the pipe: corrected, and said with the value read.
    const Sized sized = Size(dir, kSemicolonHeader + row1, DecimalSign::kPoint);
    EXPECT_NE(sized.messages.find(":2: corrected full-scale flow 40 -> "), std::string::npos) << sized.messages;
    TempDir forty;
    std::string row = row1;
    row.replace(row.find("40.000"), 6, "40");
    Size(forty, kSemicolonHeader + row);
    EXPECT_EQ(ReadWholeFile(dir.path() / "out" / "FT-1.CAS"), ReadWholeFile(forty.path() / "out" / "FT-1.CAS"))
        << "--decimal point: 40.000 is forty";
  }
}

// An empty spacer column and rows of blanks are what a spreadsheet exports
// around a list: left alone. A note under no name is its row's error.
TEST(ListDialects, SpacerColumnsAndBlankRowsAreIgnored) {
  TempDir dir;
  const std::string list =
      "tag,,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,"
      "device material,full-scale flow [kg/h],full-scale dp [kPa],,\r\n"
      "FT-1,,water,5,80,general,100,Carbon Steel,Flange taps,304 SS,40000,25,,\r\n"
      " ,  ,,,,,,,,,,,,\r\n"
      "FT-2, ,water,5,80,general,100,Carbon Steel,Flange taps,304 SS,40000,25,,ask Jim\r\n";
  const Sized sized = Size(dir, list);
  EXPECT_EQ(sized.status, 1);
  EXPECT_EQ(sized.files, std::vector<std::string>{"FT-1.CAS"});
  EXPECT_NE(sized.messages.find(":4: column 14 has no name\n"), std::string::npos) << sized.messages;
  EXPECT_EQ(sized.messages.find(":3:"), std::string::npos) << "a blank row is no row: " << sized.messages;
}

// A cell's control characters never reach the terminal or the table as
// they are, and a NUL byte does not cut the message short.
TEST(ListDialects, ControlCharactersInACellAreShownEscaped) {
  TempDir dir;
  const std::string list =
      std::string(kHeader) +
      "FT-1,\x1b]0;owned\x07\x1b[2J,5,80,general,100,Carbon Steel,Flange taps,304 SS,40000,25\r\n" + "FT-2,wa" +
      std::string(1, '\0') +
      "ter,5,80,general,100,Carbon Steel,Flange taps,304 SS,"
      "40000,25\r\n";
  const Sized sized = Size(dir, list);
  EXPECT_EQ(sized.status, 1);
  EXPECT_NE(sized.messages.find(":2: column 'fluid type': '\\x1b]0;owned\\x07\\x1b[2J' is not a fluid type"),
            std::string::npos)
      << sized.messages;
  EXPECT_NE(sized.messages.find(":3: column 'fluid type': 'wa\\x00ter' is not a fluid type (Water,"), std::string::npos)
      << sized.messages;
  const std::string table = ReadWholeFile(dir.File("table.csv"));
  for (const std::string& text : {sized.messages, table}) {
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\x07'), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos);
  }
  EXPECT_NE(table.find("\\x1b]0;owned"), std::string::npos) << table;
}

// --table --csv semicolon: the same table with semicolons, its numbers with
// decimal commas and its texts as they are.
TEST(ListDialects, TheSemicolonTableIsTheCommaTableWithDecimalCommas) {
  TempDir dir;
  std::vector<std::string> cases;
  for (const char* name : {"WATER", "OIL", "GAS"})
    cases.push_back((TestDataDir() / (std::string(name) + ".CAS")).string());
  {
    CapturedStderr err(dir.File("stderr"));
    ASSERT_EQ(RunBatchTable(cases, dir.File("comma.csv")),
              RunBatchTable(cases, dir.File("semicolon.csv"), {}, kDefaultWriteTimeout, ';'));
  }
  const CsvRead comma = ReadCsv(ReadWholeFile(dir.File("comma.csv")));
  const CsvRead semicolon = ReadCsv(ReadWholeFile(dir.File("semicolon.csv")));
  ASSERT_EQ(semicolon.separator, ';');
  ASSERT_EQ(comma.records.size(), semicolon.records.size());
  EXPECT_EQ(comma.records[0].fields, CaseTableHeadings());
  EXPECT_EQ(semicolon.records[0].fields, CaseTableHeadings());
  int decimals = 0;
  for (std::size_t r = 1; r < comma.records.size(); ++r) {
    const std::vector<std::string>& a = comma.records[r].fields;
    const std::vector<std::string>& b = semicolon.records[r].fields;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      double number = 0;
      if (ReadDecimal(a[i], number) && a[i].find('.') != std::string::npos) {
        std::string expected = a[i];
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(b[i], expected) << comma.records[0].fields[i];
        ++decimals;
      } else {
        EXPECT_EQ(b[i], a[i]) << comma.records[0].fields[i] << ": a text as it is";
      }
    }
  }
  EXPECT_GT(decimals, 20);
}

}  // namespace
}  // namespace ventaro
