// A gas from its composition that is not a stable gas at its inlet: a broken limit on page 1
// and in the table; the sheet lists the amounts the equation was given.
#include <gtest/gtest.h>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "sheet/case_table.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

struct Yes : Questions {
  bool AskContinue(std::string_view) override { return true; }
};

// The fuel-gas sample with a rich natural gas (CH4 85.4, C2H6 8, C3H8 3.5, iC4H10 .75,
// nC4H10 .75, iC5H12 .25, nC5H12 .25, nC6H14 .1, N2 1; the amounts given times scale) at
// inlet pressure (Pa) and temperature (deg C), computed as a loaded case.
struct Computed {
  CaseRecord record;
  UnitSet units;
  std::vector<std::string> messages;
  std::string page1;
  std::string limitsBroken;
};
Computed RichGasCase(float pressure, float temperature, float scale = 1) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "GAS.CAS"));
  EXPECT_TRUE(read.ok) << read.error;
  Computed out;
  CaseRecord& r = read.record;
  const float percent[] = {85.4f, 1, 0, 8, 3.5f, .75f, .75f, .25f, .25f, .1f};
  for (int i = 0; i < 10; ++i) r.gasComposition[static_cast<std::size_t>(i)] = scale * percent[i];
  r.inletPressure = pressure;
  r.inletTemperature = temperature;
  r.limits = LoadDeviceLimits(r.deviceType);
  FlowSolver solver;
  CollectingSink sink;
  Yes yes;
  CaseTableEntry e;
  e.read = true;
  e.computed = ComputeLoadedCase(r, read.units, solver, sink, yes).ok();
  EXPECT_TRUE(e.computed) << (sink.messages.empty() ? "" : sink.messages.back());
  e.record = r;
  e.units = read.units;
  if (e.computed) ComputeTablePoints(e, solver);
  const std::vector<std::string> headings = CaseTableHeadings();
  const std::vector<std::string> row = CaseTableRow(e);
  for (std::size_t i = 0; i < headings.size() && i < row.size(); ++i)
    if (headings[i] == "limits broken") out.limitsBroken = row[i];
  Printer printer(std::make_unique<CapturedPrint>(out.page1));
  PrintPage1(printer, read.units, r, CalendarDate{1991, 1, 15});
  out.record = r;
  out.units = read.units;
  out.messages = sink.messages;
  return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(GasPhaseSheet, TwoPhaseAtTheInletIsABrokenLimit) {
  const Computed cold = RichGasCase(51e5f, -60);
  EXPECT_EQ(cold.record.inletGasPhase, GasPhase::kTwoPhase);
  EXPECT_TRUE(Has(cold.messages, "Inlet: two-phase (below the dew point)"));
  const std::vector<std::string> lines = PrintedLines(cold.page1);
  EXPECT_TRUE(Has(lines, "         Inlet: two-phase (below the dew point)")) << cold.page1;
  EXPECT_TRUE(Has(lines, "         ISO 5167 does not support the calculated values")) << cold.page1;
  EXPECT_NE(cold.limitsBroken.find("two-phase"), std::string::npos) << cold.limitsBroken;

  // The same gas at 15 deg C and 50 bar: no word of a phase.
  const Computed warm = RichGasCase(50e5f, 15);
  EXPECT_EQ(warm.record.inletGasPhase, GasPhase::kGas);
  EXPECT_EQ(warm.record.baseGasPhase, GasPhase::kGas);
  EXPECT_EQ(warm.page1.find("two-phase"), std::string::npos);
  EXPECT_EQ(warm.page1.find("liquid-like"), std::string::npos);
  EXPECT_EQ(warm.limitsBroken.find("two-phase"), std::string::npos) << warm.limitsBroken;
}

TEST(GasPhaseSheet, PropaneLiquidAtTheInletIsLiquidLike) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "GAS.CAS"));
  ASSERT_TRUE(read.ok);
  CaseRecord& r = read.record;
  r.gasComposition[4] = 100;
  r.inletPressure = 1e6f;
  r.inletTemperature = 20;
  r.limits = LoadDeviceLimits(r.deviceType);
  FlowSolver solver;
  CollectingSink sink;
  Yes yes;
  ComputeLoadedCase(r, read.units, solver, sink, yes);
  EXPECT_EQ(r.inletGasPhase, GasPhase::kLiquidLike);
  EXPECT_TRUE(Has(sink.messages, "Inlet: liquid-like, not a gas"));
  const std::vector<BrokenLimit> broken = BrokenLimits(r);
  ASSERT_FALSE(broken.empty());
  EXPECT_EQ(broken.back().word, "liquid-like");
  EXPECT_TRUE(broken.back().unsupported);
}

// A stored composition summing to 99.5 % (within the 1 % a case file may hold) is given to the
// equation normalised, and the sheet lists those amounts, not the stored ones.
TEST(GasPhaseSheet, TheSheetListsTheAmountsUsed) {
  const Computed c = RichGasCase(50e5f, 15, .995f);
  EXPECT_FLOAT_EQ(c.record.gasComposition[0], .995f * 85.4f);
  EXPECT_NE(c.page1.find("         CH4     85.4     N2      1        C2H6    8        C3H8    3.5"), std::string::npos)
      << c.page1;
}

}  // namespace
}  // namespace ventaro
