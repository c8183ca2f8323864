// The fluid-kind table's entry points, as the screens and the meter-list rows use them.
#include "sizing/fluid_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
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

// Given values for a kind's computation, as a meter-list row gives its cells.
class Given : public GivenInputs {
 public:
  explicit Given(std::vector<std::pair<FluidMember, float>> values) : values_(std::move(values)) {}
  std::optional<float> Value(FluidMember member) const override {
    for (const auto& [m, v] : values_)
      if (m == member) return v;
    return std::nullopt;
  }

 private:
  std::vector<std::pair<FluidMember, float>> values_;
};

// The table's computation drives from what is given as the screen's pass does
// from the line edited last, and keeps a given value the screen would keep typed.
TEST(FluidKinds, TheComputationDrivesFromWhatIsGiven) {
  using C = CaseRecord;
  // Inconsistent on purpose, so that the driver shows in the result.
  CaseRecord air;
  air.fluidType = FluidKind::kAir;
  air.inletPressure = 500000;
  air.inletTemperature = 30;
  air.basePressure = 101325;
  air.dewpointTemperature = 10;
  air.airHumidity = 0.02f;
  CaseRecord gas;
  gas.fluidType = FluidKind::kGas;
  ApplyNewCaseDefaults(Row(FluidKind::kGas), gas);
  gas.inletPressure = 800000;
  gas.inletTemperature = 15;
  gas.molecularMass = 16;
  gas.baseDensity = 1;
  gas.inletDensity = 9;
  const std::vector<FluidMember> moisture = {&C::airHumidity, &C::dewpointTemperature, &C::vapourPressure,
                                             &C::molecularMass, &C::inletDensity};
  const std::vector<FluidMember> densities = {&C::molecularMass, &C::baseDensity, &C::inletDensity};

  struct Case {
    const char* what;
    std::vector<std::pair<FluidMember, float>> given;
    std::optional<MoistureInput> airDriver;
    std::optional<GasDriver> gasDriver;
    std::vector<FluidMember> kept;  // given values the computation keeps
  };
  const Case cases[] = {
      {"air, nothing given", {}, MoistureInput::kDewpoint, {}, {}},
      {"air, the humidity", {{&C::airHumidity, 0.02f}}, MoistureInput::kHumidity, {}, {}},
      {"air, the dewpoint", {{&C::dewpointTemperature, 10}}, MoistureInput::kDewpoint, {}, {}},
      {"air, both",
       {{&C::airHumidity, 0.02f}, {&C::dewpointTemperature, 10}},
       MoistureInput::kDewpoint,
       {},
       {&C::airHumidity}},
      {"gas, nothing given", {}, {}, GasDriver::kMolecularMass, {}},
      {"gas, the base density", {{&C::baseDensity, 1}}, {}, GasDriver::kBaseDensity, {&C::baseDensity}},
      {"gas, the inlet density", {{&C::inletDensity, 9}}, {}, GasDriver::kInletDensity, {&C::inletDensity}},
      {"gas, the molecular mass and the inlet density",
       {{&C::molecularMass, 16}, {&C::inletDensity, 9}},
       {},
       GasDriver::kMolecularMass,
       {&C::molecularMass, &C::inletDensity}},
  };
  for (const Case& k : cases) {
    CaseRecord computed = k.airDriver ? air : gas;
    CaseRecord screen = computed;
    CollectingSink messages, screenMessages;
    const Given given(k.given);
    EXPECT_TRUE(FluidRowOf(computed)->computeFrom(computed, given, messages).ok()) << k.what;
    if (k.airDriver)
      ComputeAir(screen, *k.airDriver, screenMessages);
    else
      ComputeGas(screen, *k.gasDriver, screenMessages);
    for (const auto& [m, v] : k.given)
      if (std::find(k.kept.begin(), k.kept.end(), m) != k.kept.end()) screen.*m = v;
    for (FluidMember m : k.airDriver ? moisture : densities) EXPECT_EQ(computed.*m, screen.*m) << k.what;
  }
  // The drivers differ in what they give, or the cases above would show nothing.
  CaseRecord byHumidity = air, byDewpoint = air;
  CollectingSink unseen;
  ComputeAir(byHumidity, MoistureInput::kHumidity, unseen);
  ComputeAir(byDewpoint, MoistureInput::kDewpoint, unseen);
  EXPECT_NE(byHumidity.vapourPressure, byDewpoint.vapourPressure);
  CaseRecord byMass = gas, byBase = gas;
  ComputeGas(byMass, GasDriver::kMolecularMass);
  ComputeGas(byBase, GasDriver::kBaseDensity);
  EXPECT_NE(byMass.inletDensity, byBase.inletDensity);
}

// A composition the equation cannot take refuses with the equation's reason.
TEST(FluidKinds, AComposedGasWithoutPropertiesIsRefusedWithItsReason) {
  CaseRecord c;
  c.fluidType = FluidKind::kGas;
  ApplyNewCaseDefaults(Row(FluidKind::kGas, true), c);
  c.gasComposition[0] = 100;
  c.inletTemperature = 900;
  CollectingSink messages;
  const Status refused = FluidRowOf(c)->computeFrom(c, Given({}), messages);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.reason().rfind("the composition gives no properties: ", 0), 0u) << refused.reason();
  c.inletTemperature = 20;
  EXPECT_TRUE(FluidRowOf(c)->computeFrom(c, Given({}), messages).ok());
  EXPECT_GT(c.inletDensity, 0);
}

}  // namespace
}  // namespace ventaro
