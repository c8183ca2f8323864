// The properties of a gas case from its composition (GERG-2008), without a screen.
#include "sizing/gas_composition.h"

#include <gtest/gtest.h>

#include "fluids/gerg2008.h"

namespace ventaro {
namespace {

CaseRecord NaturalGasCase() {
  CaseRecord c;
  c.fluidType = FluidKind::kGas;
  c.basePressure = 101325;
  c.baseTemperature = 0;
  c.inletPressure = 6e6f;
  c.inletTemperature = 10;
  c.inletViscosity = 1.1e-5f;
  const float percent[] = {96.5f, .3f, .6f, 1.8f, .45f, .1f, .1f, .05f, .03f, .07f};
  for (int i = 0; i < 10; ++i) c.gasComposition[i] = percent[i];
  return c;
}

TEST(GasComposition, PropertiesAreTheEquationsAtBothStates) {
  CaseRecord c = NaturalGasCase();
  CollectingSink messages;
  ASSERT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_TRUE(messages.messages.empty());  // a pipeline gas at 60 bar, 10 deg C

  GergComposition x{};
  for (int i = 0; i < kGergComponentCount; ++i) x[i] = c.gasComposition[i] / 100.0;
  const GergMixture mixture(x);
  const GergState inlet = mixture.AtPressure(6e6, 283.15);
  const GergState base = mixture.AtPressure(101325, 273.15);
  EXPECT_FLOAT_EQ(c.molecularMass, static_cast<float>(mixture.MolarMass()));
  EXPECT_FLOAT_EQ(c.inletDensity, static_cast<float>(inlet.density));
  EXPECT_FLOAT_EQ(c.baseDensity, static_cast<float>(base.density));
  EXPECT_FLOAT_EQ(c.inletCompressibility, static_cast<float>(inlet.compressibility));
  EXPECT_FLOAT_EQ(c.baseCompressibility, static_cast<float>(base.compressibility));
  EXPECT_FLOAT_EQ(c.isentropicExponent, static_cast<float>(inlet.isentropicExponent));
  EXPECT_EQ(c.inletViscosity, 1.1e-5f);  // stays typed
  // The gas gets denser when colder or at a higher pressure.
  EXPECT_LT(c.densityTemperatureCoefficient, 0);
  EXPECT_GT(c.densityPressureCoefficient, 0);
  // Near the ideal gas: rho1 = p1 M / (Z1 R T1).
  EXPECT_NEAR(c.inletDensity, 6e6 * c.molecularMass / (c.inletCompressibility * 8314.472 * 283.15), 1e-3);
}

// Computed again only when the composition or a state changed: a value the last computation
// set and something else then changed stays until an input changes.
TEST(GasComposition, ComputedAgainOnlyWhenAnInputChanges) {
  CaseRecord c = NaturalGasCase();
  CollectingSink messages;
  ASSERT_TRUE(UpdateGasFromComposition(c, messages).ok());
  const float molecularMass = c.molecularMass;
  c.molecularMass = 1;
  ASSERT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_EQ(c.molecularMass, 1);
  c.inletTemperature = 20;
  ASSERT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_EQ(c.molecularMass, molecularMass);
  c.molecularMass = 1;
  c.gasComposition[1] += .01f;
  ASSERT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_NE(c.molecularMass, 1);
}

TEST(GasComposition, NoStateNoDensities) {
  CaseRecord c = NaturalGasCase();
  c.inletTemperature = 500;  // 773 K, beyond the equation
  CollectingSink messages;
  const Status refused = UpdateGasFromComposition(c, messages);
  EXPECT_EQ(refused.reason(), "Temperature 773.15 K: beyond GERG-2008 range (60 to 700 K)");
  EXPECT_EQ(c.inletDensity, 0);
  EXPECT_EQ(c.baseDensity, 0);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0], "Temperature 773.15 K: beyond GERG-2008 range (60 to 700 K)");
  EXPECT_EQ(messages.kinds, std::vector<MessageKind>{MessageKind::kRefusal});
  // Unchanged since, it is refused again without a word.
  messages.Clear();
  EXPECT_FALSE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_TRUE(messages.messages.empty());

  c = NaturalGasCase();
  c.gasComposition[3] = -1.8f;
  messages.Clear();
  EXPECT_EQ(UpdateGasFromComposition(c, messages).reason(), "C2H6 is negative (-1.8 %)");
  EXPECT_EQ(c.inletDensity, 0);
  EXPECT_EQ(messages.messages, (std::vector<std::string>{"C2H6 is negative (-1.8 %)"}));
}

// A state that fails after one that gave properties leaves nothing of that one: no density,
// Z or exponent of the last state (near the critical point of CO2 the density converges).
TEST(GasComposition, AFailedStateClearsZAndKappaWithTheDensities) {
  CaseRecord c = NaturalGasCase();
  CollectingSink messages;
  ASSERT_TRUE(UpdateGasFromComposition(c, messages).ok());
  ASSERT_GT(c.inletCompressibility, 0);
  c.inletTemperature = 500;
  EXPECT_FALSE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_EQ(c.inletDensity, 0);
  EXPECT_EQ(c.baseDensity, 0);
  EXPECT_EQ(c.inletCompressibility, 0);
  EXPECT_EQ(c.baseCompressibility, 0);
  EXPECT_EQ(c.isentropicExponent, 0);

  c.gasComposition = {};
  c.gasComposition[2] = 100;
  c.inletPressure = 7393098;
  c.inletTemperature = 31.078f;
  EXPECT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_NEAR(c.inletDensity, 434.3, 1);
}

// Not a stable gas at the inlet or at base conditions: said as a note, kept in the case; the
// properties are still the equation's.
TEST(GasComposition, APhaseThatIsNotAGasIsSaidAndKept) {
  CaseRecord c = NaturalGasCase();
  c.gasComposition = {};
  c.gasComposition[4] = 100;  // propane: liquid at 10 bar and 20 deg C
  c.inletPressure = 1e6f;
  c.inletTemperature = 20;
  CollectingSink messages;
  EXPECT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_EQ(c.inletGasPhase, GasPhase::kLiquidLike);
  EXPECT_EQ(c.baseGasPhase, GasPhase::kGas);
  EXPECT_NEAR(c.inletDensity, 500.7, 0.5);
  EXPECT_EQ(messages.Of(MessageKind::kNote).back(), "Inlet: liquid-like, not a gas");

  c.gasComposition = {};
  c.gasComposition[8] = 100;  // n-pentane boils at 36 deg C: liquid at base conditions too
  c.inletPressure = 101325;
  c.inletTemperature = 100;
  messages.Clear();
  EXPECT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_EQ(c.inletGasPhase, GasPhase::kGas);
  EXPECT_EQ(c.baseGasPhase, GasPhase::kLiquidLike);
  EXPECT_EQ(messages.messages.back(), "Base: liquid-like, not a gas");

  c = NaturalGasCase();
  messages.Clear();
  EXPECT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_EQ(c.inletGasPhase, GasPhase::kGas);
  EXPECT_TRUE(messages.messages.empty());
}

TEST(GasComposition, OutsideTheNormalRangeIsSaid) {
  CaseRecord c = NaturalGasCase();
  c.gasComposition[19] = .6f;  // helium, above its 0.5 %
  CollectingSink messages;
  EXPECT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_GT(c.inletDensity, 0);
  ASSERT_EQ(messages.messages.size(), 1u);  // said once, though both states see it
  EXPECT_NE(messages.messages[0].find("He"), std::string::npos) << messages.messages[0];
  EXPECT_EQ(messages.kinds, std::vector<MessageKind>{MessageKind::kNote}) << "computed: not a refusal";
}

// Only a gas is computed from a composition; another fluid keeps its own properties.
TEST(GasComposition, OnlyForAGas) {
  CaseRecord c = NaturalGasCase();
  c.fluidType = FluidKind::kWater;
  c.inletDensity = 999;
  CollectingSink messages;
  EXPECT_TRUE(UpdateGasFromComposition(c, messages).ok());
  EXPECT_EQ(c.inletDensity, 999);
  EXPECT_FALSE(HasGasComposition(c));
}

}  // namespace
}  // namespace ventaro
