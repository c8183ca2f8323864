// A gas with a composition: its viscosity by Lee, Gonzalez and Eakin when the case asks for
// it, and the base density's standard deviation by what GERG-2008 states for its density.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "fluids/gas_viscosity.h"
#include "fluids/gerg2008.h"
#include "sizing/fluid_kinds.h"
#include "sizing/gas_composition.h"

namespace ventaro {
namespace {

struct NoneGiven : GivenInputs {
  std::optional<float> Value(FluidMember) const override { return std::nullopt; }
};

// Methane at 6 MPa and 10 deg C, base 101325 Pa and 0 deg C, as a new case gets it.
CaseRecord Methane(GasViscosity viscosity) {
  CaseRecord c;
  c.fluidType = FluidKind::kGas;
  c.gasComposition[0] = 100;
  c.gasViscosity = viscosity;
  ApplyNewCaseDefaults(*FluidRowOf(c), c);
  c.inletPressure = 6e6f;
  c.inletTemperature = 10;
  return c;
}

TEST(GasSource, TheViscosityIsTypedUnlessTheCaseAsksForTheCorrelation) {
  CaseRecord typed = Methane(GasViscosity::kTyped);
  typed.inletViscosity = 1.2e-5f;
  CollectingSink sink;
  ASSERT_TRUE(FluidRowOf(typed)->computeFrom(typed, NoneGiven(), sink).ok());
  EXPECT_EQ(typed.inletViscosity, 1.2e-5f);
  EXPECT_EQ(FluidRowOf(typed)->formulation, FluidFormulation::kGerg2008);

  CaseRecord computed = Methane(GasViscosity::kLeeGonzalezEakin);
  computed.inletViscosity = 1.2e-5f;
  const FluidKindRow& row = *FluidRowOf(computed);
  EXPECT_EQ(row.formulation, FluidFormulation::kGerg2008Viscosity);
  ASSERT_TRUE(row.computeFrom(computed, NoneGiven(), sink).ok());
  const double expected = LeeGonzalezEakinViscosity(16.04246, 283.15, computed.inletDensity);
  EXPECT_NEAR(computed.inletViscosity, expected, 1e-6 * expected);
  // Dense methane: well above its 10.6 uPa.s at 1 atm.
  EXPECT_GT(computed.inletViscosity, 1.15e-5f);
  // The screen shows it, not types it, and the meter list says a given cell is not used.
  for (const FluidLine& line : row.lines)
    if (line.member == &CaseRecord::inletViscosity) {
      EXPECT_EQ(line.use, FluidLineUse::kShown);
    }
  EXPECT_NE(std::find(row.computed.begin(), row.computed.end(), &CaseRecord::inletViscosity), row.computed.end());

  // Chosen again after the properties were computed: computed again, though no state changed.
  computed.gasViscosity = GasViscosity::kTyped;
  computed.inletViscosity = 2e-5f;
  ASSERT_TRUE(FluidRowOf(computed)->computeFrom(computed, NoneGiven(), sink).ok());
  EXPECT_EQ(computed.inletViscosity, 2e-5f);
  computed.gasViscosity = GasViscosity::kLeeGonzalezEakin;
  ASSERT_TRUE(FluidRowOf(computed)->computeFrom(computed, NoneGiven(), sink).ok());
  EXPECT_NEAR(computed.inletViscosity, expected, 1e-6 * expected);
}

TEST(GasSource, TheBaseDensityDeviationFollowsWhatTheEquationStates) {
  const struct {
    const char* what;
    float baseTemperature, basePressure;
    int extraComponent;  // mol % 30 of it beside methane; -1: none
    float analysis, expected;
  } cases[] = {
      {"0 deg C, 1 atm", 0, 101325, -1, 0, 0.05f}, {"the analysis adds its own", 0, 101325, -1, 0.3f, 0.35f},
      {"at 250 K", -23.15f, 101325, -1, 0, 0.05f}, {"at 450 K", 176.85f, 101325, -1, 0, 0.05f},
      {"below 250 K", -30, 101325, -1, 0.3f, 2},   {"above 450 K", 180, 101325, -1, 0, 2},
      {"above 35 MPa", 0, 36e6f, -1, 0, 2},        {"helium beyond the normal range", 0, 101325, 19, 0.3f, 2},
  };
  for (const auto& k : cases) {
    CaseRecord c = Methane(GasViscosity::kTyped);
    if (k.extraComponent >= 0) {
      c.gasComposition[0] = 70;
      c.gasComposition[static_cast<std::size_t>(k.extraComponent)] = 30;
    }
    c.baseTemperature = k.baseTemperature;
    c.basePressure = k.basePressure;
    c.gasAnalysisSdev = k.analysis;
    ApplyUncertaintyDefaults(c);
    EXPECT_FLOAT_EQ(c.baseDensitySdev, k.expected) << k.what;
  }

  // A rich gas of the normal range at 0 deg C is a gas at 3 MPa but below its dew point at
  // 5 MPa: no gas-phase density there.
  CaseRecord rich = Methane(GasViscosity::kTyped);
  rich.gasComposition = {85.4f, 1, 0, 8, 3.5f, 0.75f, 0.75f, 0.25f, 0.25f, 0.1f};
  rich.baseTemperature = 0;
  for (const auto& [pressure, expected] : {std::pair{3e6f, 0.05f}, std::pair{5e6f, 2.0f}}) {
    rich.basePressure = pressure;
    ApplyUncertaintyDefaults(rich);
    EXPECT_FLOAT_EQ(rich.baseDensitySdev, expected) << pressure;
  }
}

// The default is the user's to change: a value typed stays whatever the state, 0 asks for
// the default again, and a gas without a composition keeps its 2 %.
TEST(GasSource, ATypedDeviationStaysAndZeroBringsTheDefaultBack) {
  CaseRecord c = Methane(GasViscosity::kTyped);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.05f) << "a new case's";
  ApplyUncertaintyDefaults(c);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.05f);
  c.baseTemperature = 200;  // out of the range: back to 2 %
  ApplyUncertaintyDefaults(c);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 2);
  c.baseTemperature = 0;
  c.baseDensitySdev = 0.5f;  // typed
  ApplyUncertaintyDefaults(c);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.5f);
  c.baseTemperature = 200;
  ApplyUncertaintyDefaults(c);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.5f);
  c.baseTemperature = 0;
  c.baseDensitySdev = 0;
  ApplyUncertaintyDefaults(c);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.05f);

  // A given value (a meter-list cell) is not replaced.
  c.baseDensitySdev = 0.05f;
  c.gasAnalysisSdev = 1;
  const FluidMember given[] = {&CaseRecord::baseDensitySdev};
  ApplyUncertaintyDefaults(c, given);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.05f);

  // A case file of an earlier program holds no default: its deviation is its own.
  CaseRecord stored = Methane(GasViscosity::kTyped);
  stored.baseDensitySdev = 2;
  stored.baseDensitySdevDefault = 0;
  ApplyUncertaintyDefaults(stored);
  EXPECT_FLOAT_EQ(stored.baseDensitySdev, 2);

  CaseRecord typed;
  typed.fluidType = FluidKind::kGas;
  ApplyNewCaseDefaults(*FluidRowOf(typed), typed);
  ApplyUncertaintyDefaults(typed);
  EXPECT_EQ(typed.baseDensitySdev, 2);
  EXPECT_EQ(FluidUncertaintyLines(*FluidRowOf(typed)).size(), 4u);
  typed.gasComposition[0] = 100;
  EXPECT_EQ(FluidUncertaintyLines(*FluidRowOf(typed)).size(), 6u);
}

}  // namespace
}  // namespace ventaro
