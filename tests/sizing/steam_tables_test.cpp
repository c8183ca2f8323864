// Water and steam by the case's steam tables: IF97 states against published steam-table
// figures, its range corrections, a change of tables on a case, --steam over a loaded case
// and the meter list's column.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device_table.h"
#include "fixtures/test_data.h"
#include "fluids/if97.h"
#include "fluids/if97_water_steam.h"
#include "formats/case_file.h"
#include "formats/csv.h"
#include "formats/meter_list.h"
#include "sizing/calculation.h"
#include "sizing/fluid_physics.h"
#include "sizing/list_row_case.h"

namespace ventaro {
namespace {

CaseRecord Case(FluidKind kind, SteamTables tables, float pressure, float temperature) {
  CaseRecord c;
  c.fluidType = kind;
  c.steamTables = tables;
  c.inletPressure = c.basePressure = pressure;
  c.inletTemperature = c.baseTemperature = temperature;
  return c;
}

// Figures of the IF97 steam tables and of the 2008 viscosity release, independent of the code.
TEST(If97Properties, MatchPublishedSteamTableFigures) {
  CollectingSink sink;
  CaseRecord water = Case(FluidKind::kWater, SteamTables::kIf97, 101325, 20);
  ComputeWater(water, sink);
  EXPECT_NEAR(water.inletDensity, 998.21, 0.01);
  EXPECT_NEAR(water.inletViscosity, 1001.6E-6, 0.1E-6);

  CaseRecord steam = Case(FluidKind::kSteam, SteamTables::kIf97, 4E6, 400);
  ComputeSteam(steam, sink);
  EXPECT_NEAR(1 / steam.inletDensity, 0.073432, 0.000002);
  EXPECT_TRUE(sink.messages.empty());
  // Table 15 at 300 K and 3500 Pa: w^2 / (p v) = 427.920172^2 / (3500 x 39.4913866).
  EXPECT_NEAR(If97SteamIsentropicExponent(3500, 26.85f), 1.32482, 0.00002);
}

// Region 2 and region 3 meet on the B23 line: the density does not jump there, and a state
// above it is computed by region 3 at its own pressure.
TEST(If97Properties, SteamCrossesIntoRegion3WithoutAJump) {
  for (double t : {660.0, 700.0, 800.0}) {
    const double p = if97::BoundaryPressure23(t);
    const double below = if97::Region2(p, t).density;
    const double above = if97::Region3AtPressure(p, t).density;
    EXPECT_NEAR(above / below, 1, 5E-4) << t << " K";
  }
  const float rho = If97SteamDensity(25E6, 380);
  EXPECT_NEAR(if97::Region3(rho, 653.15).pressure, 25E6, 25E6 * 1E-6);
}

TEST(If97Properties, RangeCorrectionsFollowRegionsOneToFour) {
  struct Row {
    FluidKind kind;
    float pressure, temperature;
    float corrected;  // deg C
    const char* message;
  };
  const Row rows[] = {
      // Region 1 ends at 350 deg C above 16.53 MPa, at the saturation line below.
      {FluidKind::kWater, 20E6, 360, 350, "High temperature corrected"},
      {FluidKind::kWater, 101325, 150, 99.974f, "High temperature corrected"},
      // Steam goes down to the saturation line below the critical pressure (region 3 between
      // it and B23), to the critical temperature above it.
      {FluidKind::kSteam, 20E6, 300, 365.746f, "Low temperature corrected"},
      {FluidKind::kSteam, 30E6, 300, 373.946f, "Low temperature corrected"},
      {FluidKind::kSteam, 1E6, 900, 800, "High temperature corrected"},
  };
  for (const Row& r : rows) {
    CollectingSink sink;
    float p = r.pressure, t = r.temperature;
    if (r.kind == FluidKind::kWater)
      CorrectIf97WaterRange(p, t, sink);
    else
      CorrectIf97SteamRange(p, t, sink);
    EXPECT_NEAR(t, r.corrected, 0.002) << r.pressure << " Pa, " << r.temperature << " deg C";
    EXPECT_EQ(sink.messages, std::vector<std::string>{r.message});
  }
  // Saturated steam at 20 MPa by region 3: about 170.5 kg/m3.
  CollectingSink sink;
  CaseRecord steam = Case(FluidKind::kSteam, SteamTables::kIf97, 20E6, 300);
  ComputeSteam(steam, sink);
  EXPECT_NEAR(steam.inletDensity, 170.5, 1.0);
  EXPECT_GT(steam.isentropicExponent, 1.0f);
}

// A change of tables computes a water or steam case again; changing back gives the IFC-67
// values exactly.
TEST(ChangeSteamTables, ComputesTheFluidAgainAndBack) {
  CollectingSink sink;
  CaseRecord ifc67 = Case(FluidKind::kSteam, SteamTables::kIfc67, 4E6, 400);
  ComputeSteam(ifc67, sink);
  SteamExitCoefficients(ifc67);
  CaseRecord c = ifc67;
  EXPECT_TRUE(ChangeSteamTables(c, SteamTables::kIf97, sink));
  EXPECT_NEAR(c.inletDensity, 13.618, 0.001);
  EXPECT_NE(c.isentropicExponent, ifc67.isentropicExponent);
  EXPECT_NE(c.densityPressureCoefficient, ifc67.densityPressureCoefficient);
  EXPECT_FALSE(ChangeSteamTables(c, SteamTables::kIf97, sink));
  EXPECT_TRUE(ChangeSteamTables(c, SteamTables::kIfc67, sink));
  EXPECT_EQ(c.inletDensity, ifc67.inletDensity);
  EXPECT_EQ(c.inletViscosity, ifc67.inletViscosity);
  EXPECT_EQ(c.isentropicExponent, ifc67.isentropicExponent);
  EXPECT_EQ(c.densityPressureCoefficient, ifc67.densityPressureCoefficient);

  // A gas keeps its typed values; a fluid not yet entered is not computed.
  CaseRecord gas = Case(FluidKind::kGas, SteamTables::kIfc67, 101325, 0);
  gas.inletDensity = 1.25f;
  EXPECT_TRUE(ChangeSteamTables(gas, SteamTables::kIf97, sink));
  EXPECT_EQ(gas.inletDensity, 1.25f);
  CaseRecord empty;
  empty.fluidType = FluidKind::kWater;
  EXPECT_TRUE(ChangeSteamTables(empty, SteamTables::kIf97, sink));
  EXPECT_EQ(empty.inletDensity, 0);
  EXPECT_TRUE(sink.messages.empty());
}

struct Yes : Questions {
  bool AskContinue(std::string_view) override { return true; }
};

// --steam wins over a loaded case's own tables, and says so; without it the case keeps them.
TEST(ChangeSteamTables, TheRunsTablesOverALoadedCase) {
  const CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "STEAM.CAS"));
  ASSERT_TRUE(read.ok) << read.error;
  for (const bool given : {false, true}) {
    CaseRecord record = read.record;
    record.limits = LoadDeviceLimits(record.deviceType);
    FlowSolver solver;
    CollectingSink sink;
    Yes yes;
    const ComputeContext context(Edition::k1980, given ? std::optional(SteamTables::kIf97) : std::nullopt);
    ASSERT_TRUE(ComputeLoadedCase(record, read.units, solver, sink, yes, context).ok());
    EXPECT_EQ(record.steamTables, given ? SteamTables::kIf97 : SteamTables::kIfc67);
    EXPECT_EQ(record.inletDensity == read.record.inletDensity, !given);
    const bool said = std::find(sink.messages.begin(), sink.messages.end(), "Water and steam computed again by IF97") !=
                      sink.messages.end();
    EXPECT_EQ(said, given);
  }
}

ListCase BuildSteamRow(const char* tables, const ComputeContext& context = {}) {
  std::vector<std::string> header = {
      "tag",           "fluid type", "inlet pressure [bar]", "inlet temperature [deg C]", "pipe", "pipe diameter [mm]",
      "pipe material", "device",     "device material",      "full-scale dp [kPa]",       "beta", "steam tables"};
  std::vector<std::string> row = {"FT-1",         "steam",       "40",     "400", "general", "100",
                                  "Carbon Steel", "Flange taps", "304 SS", "25",  ".6",      tables};
  const ListHeaderRead h = ReadListHeader(header);
  EXPECT_TRUE(h.ok) << h.error;
  const ListRowRead r = ReadListRow(h.header, {2, row}, DecimalSign::kPoint);
  EXPECT_TRUE(r.ok) << r.error;
  FlowSolver solver;
  CollectingSink messages;
  return BuildListCase(h.header, r.row, solver, context, messages);
}

TEST(ListRowCase, TheSteamTablesColumnChoosesTheFormulation) {
  const ListCase ifc67 = BuildSteamRow("");
  const ListCase if97 = BuildSteamRow("if97");
  ASSERT_TRUE(ifc67.ok) << ifc67.error;
  ASSERT_TRUE(if97.ok) << if97.error;
  EXPECT_EQ(ifc67.record.steamTables, SteamTables::kIfc67);
  EXPECT_EQ(if97.record.steamTables, SteamTables::kIf97);
  EXPECT_NEAR(if97.record.inletDensity, 13.618, 0.001);
  EXPECT_NE(ifc67.record.inletDensity, if97.record.inletDensity);
  // --steam wins over the column.
  const ListCase overridden = BuildSteamRow("IFC-67", ComputeContext(Edition::k1980, SteamTables::kIf97));
  ASSERT_TRUE(overridden.ok) << overridden.error;
  EXPECT_EQ(overridden.record.inletDensity, if97.record.inletDensity);

  const ListCase bad = BuildSteamRow("IAPWS-95");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "column 'steam tables': 'IAPWS-95' is not a formulation (IF97 or IFC-67)");

  // --list writes it back, and the row reads back to the same case.
  MeterListWriter writer;
  writer.Add(if97.units);
  writer.Finish();
  const std::vector<std::string> names = writer.Header();
  const std::vector<std::string> cells = writer.Row({"FT-1", &if97.record, &if97.units});
  const auto at = std::find(names.begin(), names.end(), "steam tables");
  ASSERT_NE(at, names.end());
  EXPECT_EQ(cells[static_cast<std::size_t>(at - names.begin())], "IF97");
}

}  // namespace
}  // namespace ventaro
