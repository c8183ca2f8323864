// Page 1 names IF97 for a water or steam case computed by it; an IFC-67 sheet is unchanged
// and a fluid the tables do not compute names none.
#include <gtest/gtest.h>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

struct Yes : Questions {
  bool AskContinue(std::string_view) override { return true; }
};

std::string PageOne(const char* sample, SteamTables tables) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / sample));
  EXPECT_TRUE(read.ok) << read.error;
  CaseRecord record = read.record;
  record.limits = LoadDeviceLimits(record.deviceType);
  record.steamTables = tables;
  FlowSolver solver;
  CollectingSink sink;
  Yes yes;
  EXPECT_TRUE(ComputeLoadedCase(record, read.units, solver, sink, yes).ok());
  std::string printed;
  Printer printer(std::make_unique<CapturedPrint>(printed));
  PrintDataSheetPages(printer, read.units, record, solver, sink, CalendarDate{1990, 9, 25});
  return printed.substr(0, printed.find('\f'));
}

TEST(SteamTablesSheet, IF97IsNamedUnderTheFluidLines) {
  constexpr const char* kLine = "         Steam tables: IAPWS-IF97 (viscosity IAPWS 2008)\r\n";
  for (const char* sample : {"STEAM.CAS", "WATER.CAS"}) {
    const std::string ifc67 = PageOne(sample, SteamTables::kIfc67);
    const std::string if97 = PageOne(sample, SteamTables::kIf97);
    EXPECT_EQ(ifc67.find("Steam tables"), std::string::npos) << sample;
    const std::size_t at = if97.find(kLine);
    ASSERT_NE(at, std::string::npos) << sample;
    // The line closes the fluid block: the blank line before the pipe follows it.
    EXPECT_EQ(if97.compare(at + std::string(kLine).size(), 2, "\r\n"), 0) << sample;
    EXPECT_EQ(if97.size(), ifc67.size() + std::string(kLine).size()) << sample;
  }
  EXPECT_EQ(PageOne("AIR.CAS", SteamTables::kIf97).find("Steam tables"), std::string::npos);
}

}  // namespace
}  // namespace ventaro
