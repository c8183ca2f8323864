#include "fluids/gerg2008.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ventaro {
namespace {

// The published example mixture of the equation, in its component order.
constexpr GergComposition kExampleMixture = {0.77824, 0.02,    0.06,    0.08,    0.03,    0.0015,  0.003,
                                             0.0005,  0.00165, 0.00215, 0.00088, 0.00024, 0.00015, 0.00009,
                                             0.004,   0.005,   0.002,   0.0001,  0.0025,  0.007,   0.001};

GergComposition Pure(int component) {
  GergComposition x{};
  x[component] = 1;
  return x;
}

::testing::AssertionResult NearRelative(double actual, double expected, double relative) {
  if (std::fabs(actual - expected) <= relative * std::fabs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not " << expected << " within " << relative << " relative";
}

TEST(Gerg2008, PublishedExampleAt400KAnd50MPa) {
  const GergMixture mixture(kExampleMixture);
  const GergState state = mixture.AtPressure(50000e3, 400);
  ASSERT_EQ(state.status, GergState::Status::kOk);
  EXPECT_TRUE(NearRelative(state.molarMass, 20.5427445016, 1e-9));
  EXPECT_TRUE(NearRelative(state.molarDensity, 12.79828626082062, 1e-9));
  EXPECT_TRUE(NearRelative(state.density, 12.79828626082062 * 20.5427445016, 1e-9));
  EXPECT_TRUE(NearRelative(state.compressibility, 1.174690666383717, 1e-9));
  EXPECT_TRUE(NearRelative(state.speedOfSound, 714.4248840596024, 1e-9));
  EXPECT_TRUE(NearRelative(state.isentropicExponent, 2.683820255058032, 1e-9));
  // 50 MPa lies above the normal range, and the mixture carries oxygen, argon and more helium
  // than a pipeline gas: numbers, flagged.
  EXPECT_TRUE(state.outsideNormalRange);
  EXPECT_FALSE(mixture.CompositionInNormalRange());
}

TEST(Gerg2008, MethaneAtNormalConditions) {
  const GergState state = GergMixture(Pure(0)).AtPressure(101325, 273.15);
  ASSERT_EQ(state.status, GergState::Status::kOk);
  EXPECT_NEAR(state.compressibility, 0.9976, 1e-4);
  EXPECT_FALSE(state.outsideNormalRange);
  EXPECT_TRUE(state.messages.empty());
}

// Towards zero pressure Z tends to 1 and Z - 1 to B p / (R T), linear in p.
TEST(Gerg2008, IdealGasLimit) {
  for (const GergComposition& x : {Pure(0), kExampleMixture, Pure(1), Pure(17)}) {
    const GergMixture mixture(x);
    const GergState low = mixture.AtPressure(1.0, 300);
    const GergState lower = mixture.AtPressure(0.1, 300);
    ASSERT_EQ(low.status, GergState::Status::kOk);
    ASSERT_EQ(lower.status, GergState::Status::kOk);
    EXPECT_NEAR(low.compressibility, 1.0, 1e-6);
    EXPECT_TRUE(NearRelative(low.compressibility - 1, 10 * (lower.compressibility - 1), 1e-4));
    EXPECT_TRUE(NearRelative(low.density, 1.0 * mixture.MolarMass() / (8314.472 * 300), 1e-5));
  }
}

// The solved density gives back the pressure it was solved for, in the gas, near the critical
// point and in the liquid (which the ideal-gas start cannot reach).
TEST(Gerg2008, DensitySolveReturnsThePressure) {
  struct Case {
    GergComposition x;
    double pressure;     // Pa
    double temperature;  // K
  };
  const Case cases[] = {
      {kExampleMixture, 6e6, 283.15}, {kExampleMixture, 20e6, 250}, {kExampleMixture, 35e6, 450}, {Pure(0), 4.6e6, 191},
      {Pure(0), 10e6, 100},           {Pure(2), 8e6, 305},          {Pure(17), 1e5, 300},         {Pure(14), 30e6, 90},
  };
  for (const Case& c : cases) {
    const GergMixture mixture(c.x);
    const GergState state = mixture.AtPressure(c.pressure, c.temperature);
    ASSERT_EQ(state.status, GergState::Status::kOk) << c.pressure << " Pa " << c.temperature;
    const auto back = mixture.PressureAt(c.temperature, state.molarDensity);
    EXPECT_TRUE(NearRelative(back.pressure, c.pressure, 1e-11)) << c.temperature;
    EXPECT_DOUBLE_EQ(back.compressibility, state.compressibility);
    EXPECT_GT(state.speedOfSound, 0);
  }
  // Liquid methane at 100 K and 10 MPa: about 440 kg/m3, not a gas.
  const GergState liquid = GergMixture(Pure(0)).AtPressure(10e6, 100);
  EXPECT_GT(liquid.density, 400);
  EXPECT_LT(liquid.compressibility, 0.5);
}

// Over the whole normal range a pipeline gas and methane (gas, liquid and supercritical)
// always get a converged density that gives back the pressure, and finite properties.
TEST(Gerg2008, NormalRangeGridConvergesEverywhere) {
  GergComposition pipeline{};
  pipeline[0] = 0.965, pipeline[1] = 0.003, pipeline[2] = 0.006, pipeline[3] = 0.018;
  pipeline[4] = 0.0045, pipeline[5] = 0.001, pipeline[6] = 0.001, pipeline[7] = 0.0005;
  pipeline[8] = 0.0003, pipeline[9] = 0.0007;
  for (const GergComposition& x : {pipeline, Pure(0)}) {
    const GergMixture mixture(x);
    for (double t = 90; t <= 450; t += 10) {
      for (double exponent = 3; exponent <= std::log10(35e6); exponent += 0.1) {
        const double p = std::pow(10.0, exponent);
        const GergState state = mixture.AtPressure(p, t);
        ASSERT_EQ(state.status, GergState::Status::kOk) << p << " Pa " << t << " K";
        EXPECT_TRUE(NearRelative(mixture.PressureAt(t, state.molarDensity).pressure, p, 1e-9))
            << p << " Pa " << t << " K";
        EXPECT_TRUE(std::isfinite(state.speedOfSound) && state.speedOfSound > 0);
        EXPECT_TRUE(std::isfinite(state.isentropicExponent) && state.isentropicExponent > 0);
      }
    }
  }
}

// Far below its range the equation draws loops with roots that satisfy p(rho) = p with
// dp/drho > 0 but are no fluid; methane at 75 K and 7.2 MPa (about 11.6 mol/l ideal) lands on
// one from the ideal-gas start. Such a root is refused, and the liquid found instead.
TEST(Gerg2008, RootOnALoopIsNotTaken) {
  const GergMixture methane(Pure(0));
  const GergState state = methane.AtPressure(7.24436e6, 75);
  ASSERT_EQ(state.status, GergState::Status::kOk);
  EXPECT_TRUE(state.outsideNormalRange);
  EXPECT_GT(state.molarDensity, 25);  // the loop root lies near 10.1 mol/l
  EXPECT_TRUE(NearRelative(methane.PressureAt(75, state.molarDensity).pressure, 7.24436e6, 1e-9));
}

TEST(Gerg2008, StatesOutsideTheRange) {
  const GergMixture methane(Pure(0));
  struct Case {
    double pressure, temperature;
    GergState::Status status;
    bool flagged;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {1e6, 300, GergState::Status::kOk, false},
      {1e6, 89, GergState::Status::kOk, true},    // below 90 K
      {1e6, 451, GergState::Status::kOk, true},   // above 450 K
      {36e6, 300, GergState::Status::kOk, true},  // above 35 MPa
      {1e6, 701, GergState::Status::kOutOfRange, false},
      {1e6, 59, GergState::Status::kOutOfRange, false},
      {71e6, 300, GergState::Status::kOutOfRange, false},
      {0, 300, GergState::Status::kInvalidState, false},
      {-1e5, 300, GergState::Status::kInvalidState, false},
      {1e6, 0, GergState::Status::kInvalidState, false},
      {nan, 300, GergState::Status::kInvalidState, false},
      {1e6, nan, GergState::Status::kInvalidState, false},
  };
  for (const Case& c : cases) {
    const GergState state = methane.AtPressure(c.pressure, c.temperature);
    EXPECT_EQ(state.status, c.status) << c.pressure << " Pa " << c.temperature << " K";
    EXPECT_EQ(state.outsideNormalRange, c.flagged) << c.pressure << " Pa " << c.temperature;
    // Whatever is not sound says why; what has no numbers shows none.
    EXPECT_EQ(state.messages.empty(), c.status == GergState::Status::kOk && !c.flagged);
    if (c.status != GergState::Status::kOk) {
      EXPECT_EQ(state.density, 0);
      EXPECT_EQ(state.compressibility, 0);
    }
  }
  EXPECT_NE(methane.AtPressure(1e6, 451).messages.front().find("normal range (90 to 450 K)"), std::string::npos);
}

TEST(Gerg2008, CompositionRangeOfAPipelineGas) {
  GergComposition gas{};
  gas[0] = 0.965, gas[1] = 0.003, gas[2] = 0.006, gas[3] = 0.018, gas[4] = 0.0045;
  gas[5] = 0.001, gas[6] = 0.001, gas[7] = 0.0005, gas[8] = 0.0003, gas[9] = 0.0007;
  EXPECT_TRUE(GergMixture(gas).CompositionInNormalRange());
  // The pipeline-quality ranges (AGA 8-2): each case moves methane to one component.
  struct Case {
    int component;
    double percent;
    const char* message;  // "" when still inside
  };
  const Case cases[] = {
      {1, 40, "Outside AGA 8-2 pipeline range: N2 40.3 % (0 to 20 %)"},  // and CH4 56.5 %
      {1, 19, ""},
      {15, 0.01, ""},  // traces of oxygen and argon are pipeline gas
      {20, 0.01, ""},
      {15, 0.03, "Outside AGA 8-2 pipeline range: O2 0.03 % (0 to 0.02 %)"},
      {19, 0.3, ""},
      {19, 0.6, "Outside AGA 8-2 pipeline range: He 0.6 % (0 to 0.5 %)"},
      {13, 0.06, "Outside AGA 8-2 pipeline range: C8+ 0.06 % (0 to 0.05 %)"},
      {17, 0.02, "Outside AGA 8-2 pipeline range: H2O 0.02 % (0 to 0.015 %)"},
  };
  for (const Case& c : cases) {
    GergComposition x = gas;
    x[c.component] += c.percent / 100;
    x[0] -= c.percent / 100;
    const GergMixture mixture(x);
    const GergState state = mixture.AtPressure(5e6, 283.15);
    EXPECT_EQ(state.status, GergState::Status::kOk);
    if (*c.message == 0) {
      EXPECT_TRUE(mixture.CompositionInNormalRange()) << kGergFormulas[c.component] << " " << c.percent;
      continue;
    }
    EXPECT_TRUE(state.outsideNormalRange);
    ASSERT_FALSE(state.messages.empty());
    EXPECT_EQ(state.messages.back(), c.message);
  }
}

TEST(Gerg2008, CompositionCheck) {
  GergComposition percent{};
  percent[0] = 90, percent[1] = 5, percent[2] = 5;
  GergCompositionCheck check = CheckGergComposition(percent);
  EXPECT_EQ(check.error, GergCompositionCheck::Error::kNone);
  EXPECT_FALSE(check.normalised);
  EXPECT_TRUE(check.message.empty());
  EXPECT_DOUBLE_EQ(check.fractions[0], 0.9);

  percent[0] = 89.5;  // sums to 99.5 %: normalised with a notice
  check = CheckGergComposition(percent);
  EXPECT_EQ(check.error, GergCompositionCheck::Error::kNone);
  EXPECT_TRUE(check.normalised);
  EXPECT_EQ(check.message, "The composition sums to 99.5 %: normalised to 100 %");

  percent[0] = 40;  // sums to 50 %: refused, unless asked to normalise any sum
  check = CheckGergComposition(percent);
  EXPECT_EQ(check.error, GergCompositionCheck::Error::kFarFromHundred);
  EXPECT_EQ(check.message, "The composition sums to 50 %");
  EXPECT_DOUBLE_EQ(check.fractions[0], 0.8);  // for the question that asks
  percent[0] = 140;                           // 150 %
  EXPECT_EQ(CheckGergComposition(percent).error, GergCompositionCheck::Error::kFarFromHundred);
  percent[0] = 40;
  check = CheckGergComposition(percent, kTypedCompositionTolerance, true);
  EXPECT_EQ(check.error, GergCompositionCheck::Error::kNone);
  EXPECT_TRUE(check.normalised);
  EXPECT_DOUBLE_EQ(check.sum, 50);
  EXPECT_DOUBLE_EQ(check.fractions[0], 0.8);
  EXPECT_DOUBLE_EQ(check.fractions[1], 0.1);
  EXPECT_EQ(check.message, "The composition sums to 50 %: normalised to 100 %");

  // Amounts held as 32-bit values sum to 100 % only within their rounding.
  GergComposition stored{};
  for (int i = 0; i < kGergComponentCount; ++i) stored[i] = static_cast<float>(100 * kExampleMixture[i]);
  EXPECT_TRUE(CheckGergComposition(stored).normalised);
  EXPECT_FALSE(CheckGergComposition(stored, kStoredCompositionTolerance).normalised);

  percent[19] = -0.1;
  check = CheckGergComposition(percent);
  EXPECT_EQ(check.error, GergCompositionCheck::Error::kNegative);
  EXPECT_EQ(check.component, 19);
  EXPECT_EQ(check.message, "He is negative (-0.1 %)");

  percent[19] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(CheckGergComposition(percent).error, GergCompositionCheck::Error::kNotFinite);

  EXPECT_EQ(CheckGergComposition(GergComposition{}).error, GergCompositionCheck::Error::kSumZero);
}

TEST(Gerg2008, FormulaNames) {
  EXPECT_EQ(GergComponentIndex("CH4"), 0);
  EXPECT_EQ(GergComponentIndex("iC4H10"), 5);
  EXPECT_EQ(GergComponentIndex("nC10H22"), 13);
  EXPECT_EQ(GergComponentIndex("Ar"), 20);
  EXPECT_EQ(GergComponentIndex("ch4"), -1);
  EXPECT_EQ(GergComponentIndex("C4H10"), -1);
}

// A mixture without any component cannot be computed, rather than giving a number.
TEST(Gerg2008, EmptyMixtureIsNoState) {
  const GergState state = GergMixture(GergComposition{}).AtPressure(1e6, 300);
  EXPECT_EQ(state.status, GergState::Status::kInvalidState);
}

}  // namespace
}  // namespace ventaro
