// The fluid-kind table's entry points, as the screens and the meter-list rows use them.
#include "sizing/fluid_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sizing/fluid_physics.h"  // kDensityRefusedText

namespace ventaro {
namespace {

const FluidKindRow& Row(FluidKind kind, bool composed = false) {
  const FluidKindRow* row = FindFluidRow(kind, composed);
  EXPECT_NE(row, nullptr);
  return *row;
}

TEST(FluidKinds, OnlyKnownKindsHaveRowsAndOnlyAGasWithAComposition) {
  EXPECT_EQ(FindFluidRow(FluidKind::kNone), nullptr);
  EXPECT_EQ(FindFluidRow(FluidKindOfCode(6)), nullptr);
  EXPECT_EQ(std::string(FluidName(FluidKind::kSteam)), "Steam");
  EXPECT_EQ(std::string(FluidName(FluidKindOfCode(-1))), "");

  CaseRecord c;
  c.fluidType = FluidKind::kAir;
  c.gasComposition[0] = 100;
  EXPECT_EQ(FluidRowOf(c), FindFluidRow(FluidKind::kAir));
  c.fluidType = FluidKind::kGas;
  EXPECT_EQ(FluidRowOf(c)->formulation, FluidFormulation::kGerg2008);
  c.gasComposition[0] = 0;
  EXPECT_EQ(FluidRowOf(c)->formulation, FluidFormulation::kIdealGasTyped);
}

// A pressure of 0 brings its temperature's default, as on the screen; a
// temperature the caller has is kept (a meter-list row that gives it).
TEST(FluidKinds, ADefaultLeavesAGivenValueAlone) {
  struct Case {
    FluidKind kind;
    bool temperatureGiven;
    float wantPressure, wantTemperature;
  };
  const Case cases[] = {
      {FluidKind::kWater, false, 101325, 20},  {FluidKind::kWater, true, 101325, 55},
      {FluidKind::kSteam, false, 400000, 160}, {FluidKind::kSteam, true, 400000, 55},
      {FluidKind::kLiquid, true, 101325, 55},
  };
  for (const Case& k : cases) {
    CaseRecord c;
    c.inletTemperature = 55;
    std::vector<FluidMember> given;
    if (k.temperatureGiven) given.push_back(&CaseRecord::inletTemperature);
    ApplyNewCaseDefaults(Row(k.kind), c, given);
    EXPECT_EQ(c.inletPressure, k.wantPressure) << FluidName(k.kind) << k.temperatureGiven;
    EXPECT_EQ(c.inletTemperature, k.wantTemperature) << FluidName(k.kind) << k.temperatureGiven;
  }

  // A given member is left alone also when it is 0, and its conditions hold for the others.
  CaseRecord c;
  const FluidMember pressure[] = {&CaseRecord::inletPressure};
  ApplyNewCaseDefaults(Row(FluidKind::kWater), c, pressure);
  EXPECT_EQ(c.inletPressure, 0);
  EXPECT_EQ(c.inletTemperature, 20);
  EXPECT_EQ(c.basePressure, 101325);
}

// A case that changes kind keeps no deviation its new kind does not ask for,
// and keeps those it does.
TEST(FluidKinds, ResetsClearOnlyTheDeviationsTheKindHasNoUseFor) {
  struct Case {
    FluidKind kind;
    float pressure, temperature, baseDensity;
    bool asks;
  };
  const Case cases[] = {
      {FluidKind::kWater, 0, 0, 0, false}, {FluidKind::kLiquid, 0, 0, 3, false}, {FluidKind::kSteam, 1, 2, 0, true},
      {FluidKind::kAir, 1, 2, 0, true},    {FluidKind::kGas, 1, 2, 3, true},
  };
  for (const Case& k : cases) {
    CaseRecord c;
    c.inletPressureSdev = 1;
    c.inletTemperatureSdev = 2;
    c.baseDensitySdev = 3;
    ResetFluidUncertainties(Row(k.kind), c);
    EXPECT_EQ(c.inletPressureSdev, k.pressure) << FluidName(k.kind);
    EXPECT_EQ(c.inletTemperatureSdev, k.temperature) << FluidName(k.kind);
    EXPECT_EQ(c.baseDensitySdev, k.baseDensity) << FluidName(k.kind);
    EXPECT_EQ(Row(k.kind).asksUncertainties, k.asks) << FluidName(k.kind);
  }
}

TEST(FluidKinds, TheFirstRefusedValueInTheRowsOrder) {
  CaseRecord gas;
  ApplyNewCaseDefaults(Row(FluidKind::kGas), gas);
  EXPECT_FALSE(CheckFluidValues(Row(FluidKind::kGas), gas, {}));

  // A density not given is computed later; a given one is checked.
  gas.baseDensity = -1;
  EXPECT_FALSE(CheckFluidValues(Row(FluidKind::kGas), gas, {}));
  const FluidMember baseDensity[] = {&CaseRecord::baseDensity};
  auto refusal = CheckFluidValues(Row(FluidKind::kGas), gas, baseDensity);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->member, &CaseRecord::baseDensity);
  EXPECT_EQ(std::string(refusal->problem), kDensityRefusedText);

  // The exponent comes before a temperature, and both before a density.
  gas.inletTemperature = -300;
  gas.isentropicExponent = 1;
  refusal = CheckFluidValues(Row(FluidKind::kGas), gas, baseDensity);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->member, &CaseRecord::isentropicExponent);
  EXPECT_EQ(std::string(refusal->message), "Isentropic exponent must be above 1");
  EXPECT_EQ(std::string(refusal->problem), "must be above 1");

  // With a composition the equation gives the exponent and the densities: only the temperatures are checked.
  refusal = CheckFluidValues(Row(FluidKind::kGas, true), gas, baseDensity);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->member, &CaseRecord::inletTemperature);
  EXPECT_EQ(std::string(refusal->message), "Temperature below absolute zero");
  EXPECT_EQ(std::string(refusal->problem), "must be above absolute zero");
  gas.inletTemperature = 20;
  EXPECT_FALSE(CheckFluidValues(Row(FluidKind::kGas, true), gas, baseDensity));

  CaseRecord liquid;
  ApplyNewCaseDefaults(Row(FluidKind::kLiquid), liquid);
  liquid.inletDensity = 0;
  const FluidMember densities[] = {&CaseRecord::baseDensity, &CaseRecord::inletDensity};
  refusal = CheckFluidValues(Row(FluidKind::kLiquid), liquid, densities);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->member, &CaseRecord::inletDensity);
  EXPECT_FALSE(CheckFluidValues(Row(FluidKind::kWater), liquid, densities));
}

}  // namespace
}  // namespace ventaro
