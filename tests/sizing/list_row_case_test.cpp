// A meter-list row built into a case: the fluid as the fluid-kind table says.
#include "sizing/list_row_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "formats/csv.h"
#include "formats/meter_list.h"

namespace ventaro {
namespace {

// The row's fluid cells with a general pipe and an orifice that compute, at
// an operating point of the fluid unless the cells give their own.
ListCase Build(std::vector<std::string> names, std::vector<std::string> cells) {
  std::vector<std::string> header = {
      "tag", "pipe", "pipe diameter [mm]", "pipe material", "device", "device material", "full-scale dp [kPa]", "beta"};
  std::vector<std::string> row = {"FT-1", "general", "100", "Carbon Steel", "Flange taps", "304 SS", "25", ".6"};
  const bool steam = std::find(cells.begin(), cells.end(), "steam") != cells.end();
  for (const auto& [name, value] : {std::pair{"inlet pressure [Pa]", steam ? "400000" : "101325"},
                                    std::pair{"inlet temperature", steam ? "160" : "20"}}) {
    const std::string column = std::string(name).substr(0, std::string(name).find(" ["));
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& n) { return n.starts_with(column) || n.starts_with("-" + column); }))
      continue;
    names.push_back(name);
    cells.push_back(value);
  }
  // A name "-NAME" leaves that column out.
  for (std::size_t i = names.size(); i-- > 0;) {
    if (names[i].front() != '-') continue;
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
  }
  header.insert(header.end(), names.begin(), names.end());
  row.insert(row.end(), cells.begin(), cells.end());
  const ListHeaderRead h = ReadListHeader(header);
  EXPECT_TRUE(h.ok) << h.error;
  const ListRowRead r = ReadListRow(h.header, {2, row}, DecimalSign::kPoint);
  EXPECT_TRUE(r.ok) << r.error;
  FlowSolver solver;
  CollectingSink messages;
  return BuildListCase(h.header, r.row, solver, ComputeContext{}, messages);
}

// The defaults of a new case fill only what the row leaves empty: a base
// temperature given without its pressure is kept, the pressure defaulted.
TEST(ListRowCase, ABaseTemperatureGivenWithoutItsPressureIsKept) {
  for (const char* fluid : {"water", "liquid"}) {
    const ListCase built = Build({"fluid type", "base temperature"}, {fluid, "55"});
    ASSERT_TRUE(built.ok) << fluid << ": " << built.error;
    EXPECT_EQ(built.record.baseTemperature, 55) << fluid;
    EXPECT_EQ(built.record.basePressure, 101325) << fluid;
  }
}

// The operating point is the row's: neither the inlet pressure nor the inlet
// temperature is ever a default, and an absolute pressure is above 0.
TEST(ListRowCase, TheInletPressureAndTemperatureAreTheRows) {
  struct Case {
    std::vector<std::string> names, cells;
    const char* error;
  } cases[] = {
      {{"fluid type", "-inlet pressure [Pa]", "inlet temperature"},
       {"water", "-", "80"},
       "column 'inlet pressure': missing; every row needs its inlet pressure and inlet temperature"},
      {{"fluid type", "inlet pressure [Pa]", "-inlet temperature"},
       {"steam", "400000", "-"},
       "column 'inlet temperature': missing; every row needs its inlet pressure and inlet temperature"},
      {{"fluid type", "inlet pressure [bar]"},
       {"air", "0"},
       "column 'inlet pressure [bar]': '0': an absolute pressure must be above 0"},
      {{"fluid type", "inlet pressure [bar]"},
       {"water", "-0.2"},
       "column 'inlet pressure [bar]': '-0.2': an absolute pressure must be above 0"},
      // A gauge value is absolute once converted: -1.01325 bar g is a vacuum.
      {{"fluid type", "inlet pressure [bar g]"},
       {"water", "-1.01325"},
       "column 'inlet pressure [bar g]': '-1.01325': an absolute pressure must be above 0"},
      {{"fluid type", "base pressure [kPa]"},
       {"gas", "-101"},
       "column 'base pressure [kPa]': '-101': an absolute pressure must be above 0"},
  };
  for (const Case& c : cases) {
    const ListCase built = Build(c.names, c.cells);
    EXPECT_FALSE(built.ok) << c.error;
    EXPECT_EQ(built.error, c.error);
  }
  const ListCase gauge = Build({"fluid type", "inlet pressure [bar g]"}, {"water", "-0.5"});
  ASSERT_TRUE(gauge.ok) << gauge.error;
  EXPECT_FLOAT_EQ(gauge.record.inletPressure, 51325) << "above 0 absolute";
  const ListCase steam = Build({"fluid type", "inlet pressure [bar]", "inlet temperature"}, {"steam", "10", "250"});
  ASSERT_TRUE(steam.ok) << steam.error;
  EXPECT_EQ(steam.record.inletTemperature, 250);
  EXPECT_EQ(steam.record.inletPressure, 1E+6f);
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
