// The user's heading on the data sheet: only the publisher lines and the print
// date change, on both pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

std::vector<std::string> PrintWater(const SheetSettings& settings) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
  EXPECT_TRUE(read.ok) << read.error;
  CaseRecord record = read.record;
  record.caseFileName = "WATER";
  record.limits = LoadDeviceLimits(record.deviceType);
  FlowSolver solver;
  CollectingSink sink;
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  EXPECT_TRUE(ComputeLoadedCase(record, read.units, solver, sink, yes).ok());
  std::string printed;
  Printer printer(std::make_unique<CapturedPrint>(printed));
  PrintDataSheetPages(printer, read.units, record, solver, sink, CalendarDate{1990, 9, 25}, {}, settings);
  return PrintedLines(printed);
}

TEST(SheetHeading, TheSettingsReplaceThePublisherLinesAndTheDateFormatOnBothPages) {
  const SheetSettingsRead read = ParseSheetSettings(
      "company = Northfield M\xC3\xBCller Engineering\n"
      "address = 12 Weir Road, Lowbridge\n"
      "project = Ridge\nclient = Ridge Gas\nunit = 300\ndocument-number = FE-{tag}\n"
      "date-format = iso\nprepared-by = A\nchecked-by = B\napproved-by = C\npage-size = Letter\n",
      "sheet.conf");
  ASSERT_TRUE(read.problems.empty());
  const std::vector<std::string> got = PrintWater(read.settings);
  std::vector<std::string> want = PrintedLines(ReadWholeFile(TestDataDir() / "WATER.sheet"));
  ASSERT_EQ(got.size(), want.size());
  int headings = 0;
  for (std::string& line : want) {
    if (line == "         Ventaro Instrument Software") {
      line = "         Northfield M\x81ller Engineering";
      ++headings;
    } else if (line == "         Postbox 1990, 1 Meter Lane, Gauge Town") {
      line = "         12 Weir Road, Lowbridge";
    } else if (line.starts_with("         Program VENTARO   09-25-1990")) {
      line.replace(27, 10, "1990-09-25");
    }
  }
  EXPECT_EQ(headings, 2);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  // The case's own date is the case's text, not the print date.
  EXPECT_NE(std::find(got.begin(), got.end(), "         Calculated: JD  09-25-1990               Rev : A"), got.end());
}

TEST(SheetHeading, NoSettingsPrintTheSheetAsItWas) {
  EXPECT_EQ(PrintWater(ParseSheetSettings("# nothing set\n", "sheet.conf").settings),
            PrintedLines(ReadWholeFile(TestDataDir() / "WATER.sheet")));
}

}  // namespace
}  // namespace ventaro
