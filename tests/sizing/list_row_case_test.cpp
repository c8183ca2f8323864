// A meter-list row built into a case: the fluid as the fluid-kind table says.
#include "sizing/list_row_case.h"

#include <gtest/gtest.h>

#include "formats/csv.h"
#include "formats/meter_list.h"

namespace ventaro {
namespace {

// The row's fluid cells with a general pipe and an orifice that compute.
ListCase Build(const std::vector<std::string>& names, const std::vector<std::string>& cells) {
  std::vector<std::string> header = {
      "tag", "pipe", "pipe diameter [mm]", "pipe material", "device", "device material", "full-scale dp [kPa]", "beta"};
  std::vector<std::string> row = {"FT-1", "general", "100", "Carbon Steel", "Flange taps", "304 SS", "25", ".6"};
  header.insert(header.end(), names.begin(), names.end());
  row.insert(row.end(), cells.begin(), cells.end());
  const ListHeaderRead h = ReadListHeader(header);
  EXPECT_TRUE(h.ok) << h.error;
  const ListRowRead r = ReadListRow(h.header, {2, row}, ',');
  EXPECT_TRUE(r.ok) << r.error;
  FlowSolver solver;
  CollectingSink messages;
  return BuildListCase(h.header, r.row, solver, ComputeContext{}, messages);
}

// The defaults of a new case fill only what the row leaves empty: a
// temperature given without its pressure is kept, the pressure defaulted.
TEST(ListRowCase, ATemperatureGivenWithoutItsPressureIsKept) {
  struct Case {
    const char* fluid;
    const char* column;
    float CaseRecord::*temperature;
    float CaseRecord::*pressure;
    const char* given;  // in range at the default pressure: not corrected
    float defaultPressure;
  } cases[] = {
      {"water", "inlet temperature", &CaseRecord::inletTemperature, &CaseRecord::inletPressure, "55", 101325},
      {"water", "base temperature", &CaseRecord::baseTemperature, &CaseRecord::basePressure, "55", 101325},
      {"liquid", "inlet temperature", &CaseRecord::inletTemperature, &CaseRecord::inletPressure, "55", 101325},
      {"liquid", "base temperature", &CaseRecord::baseTemperature, &CaseRecord::basePressure, "55", 101325},
      {"steam", "inlet temperature", &CaseRecord::inletTemperature, &CaseRecord::inletPressure, "250", 400000},
  };
  for (const Case& c : cases) {
    const ListCase built = Build({"fluid type", c.column}, {c.fluid, c.given});
    ASSERT_TRUE(built.ok) << c.fluid << " " << c.column << ": " << built.error;
    EXPECT_EQ(built.record.*c.temperature, std::stof(c.given)) << c.fluid << " " << c.column;
    EXPECT_EQ(built.record.*c.pressure, c.defaultPressure) << c.fluid << " " << c.column;
  }
  // Neither given: both the new case's.
  const ListCase water = Build({"fluid type"}, {"water"});
  ASSERT_TRUE(water.ok) << water.error;
  EXPECT_EQ(water.record.inletTemperature, 20);
  EXPECT_EQ(water.record.inletPressure, 101325);
}

// A value given is the row's, also where a default would fill a zero: the
// gas screen refuses what it would refuse typed.
TEST(ListRowCase, AGivenZeroIsNotLeftEmpty) {
  struct Case {
    const char* column;
    const char* error;
  } cases[] = {
      {"inlet compressibility", "column 'inlet compressibility': must be above 0"},
      {"base compressibility", "column 'base compressibility': must be above 0"},
      {"isentropic exponent", "column 'isentropic exponent': must be above 1"},
  };
  for (const Case& c : cases) {
    const ListCase built = Build({"fluid type", c.column}, {"gas", "0"});
    EXPECT_FALSE(built.ok) << c.column;
    EXPECT_EQ(built.error, c.error);
  }
  const ListCase steam = Build({"fluid type", "abs. press. standard dev. [%]"}, {"steam", "0"});
  ASSERT_TRUE(steam.ok) << steam.error;
  EXPECT_EQ(steam.record.inletPressureSdev, 0) << "a deviation of 0 given";
  EXPECT_EQ(steam.record.inletTemperatureSdev, 1) << "left empty: the uncertainty screen's default";
}

}  // namespace
}  // namespace ventaro
