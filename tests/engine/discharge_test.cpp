#include <gtest/gtest.h>

#include <cmath>

#include "engine/device_table.h"
#include "engine/discharge.h"
#include "kinds.h"

namespace ventaro {
namespace {

constexpr FluidKind kWater = FluidKind::kWater, kLiquid = FluidKind::kLiquid, kSteam = FluidKind::kSteam,
                    kGas = FluidKind::kGas;

double C(DeviceKind type, double beta, double reD, double d = 0.1) {
  return DischargeAndExpansion(kWater, 1E5, 1E4, beta, d, reD, 0, type).c;
}

TEST(Discharge, DocumentedCoefficients) {
  EXPECT_NEAR(C(DeviceKind::kCornerTaps, 0.5, 1E6), 0.60297, 5E-6);
  EXPECT_NEAR(C(DeviceKind::kIsaNozzle, 0.5, 1E5), 0.97325, 5E-6);
  EXPECT_NEAR(C(DeviceKind::kLongRadiusNozzle, 0.64, 1E6), 0.991276, 1E-6);
  EXPECT_NEAR(C(DeviceKind::kVenturiNozzle, 0.5, 1E6), 0.977138, 1E-6);
}

TEST(Discharge, OrificeTapTerms) {
  const double beta = 0.6, reD = 2E5;
  // Flange taps: T1 capped below D = 0.05862 m, T2 follows 1/D.
  EXPECT_NEAR(C(DeviceKind::kFlangeTaps, beta, reD, 0.05), StolzCoefficient(beta, reD, 0.039, 0.00085598 / 0.05), 1E-8);
  EXPECT_NEAR(C(DeviceKind::kFlangeTaps, beta, reD, 0.1), StolzCoefficient(beta, reD, 0.02286, 0.0085598), 1E-8);
  // Continuous at the switch.
  EXPECT_NEAR(C(DeviceKind::kFlangeTaps, beta, reD, 0.058619), C(DeviceKind::kFlangeTaps, beta, reD, 0.058621), 1E-6);
  for (double d : {0.05, 0.3, 1.0})
    EXPECT_NEAR(C(DeviceKind::kRadiusTaps, beta, reD, d), StolzCoefficient(beta, reD, 0.039, 0.015839), 1E-8) << d;
  EXPECT_DOUBLE_EQ(C(DeviceKind::kCornerTaps, beta, reD), StolzCoefficient(beta, reD, 0, 0));
}

TEST(Discharge, VenturiTubesAreConstantsOf32BitPrecision) {
  for (double beta : {0.4, 0.7})
    for (double reD : {2E5, 1E7}) {
      EXPECT_EQ(C(DeviceKind::kVenturiA, beta, reD), static_cast<double>(0.984f));
      EXPECT_EQ(C(DeviceKind::kVenturiB, beta, reD), static_cast<double>(0.995f));
      EXPECT_EQ(C(DeviceKind::kVenturiC, beta, reD), static_cast<double>(0.985f));
    }
}

TEST(Discharge, ExpansionFactor) {
  struct Case {
    FluidKind fluid;
    DeviceKind type;
    double p1, dp, kappa, epsilon;
  } cases[] = {
      {kWater, DeviceKind::kFlangeTaps, 1E5, 9E5, 0, 1},  // water and liquid: 1 whatever p1, dp, kappa
      {kLiquid, DeviceKind::kVenturiA, 0, 5E4, 0, 1},
      {kGas, DeviceKind::kVenturiA, 1E5, 0, 1.4, 1},     // dp = 0: the thermodynamic form is not evaluated
      {kGas, DeviceKind::kIsaNozzle, 0, 0, 0, 1},
      {kGas, DeviceKind::kCornerTaps, 1E5, 0, 1.4, 1},
      {kSteam, DeviceKind::kCornerTaps, 1E5, 1E4, 1.4, 1 - (0.41 + 0.35 * 0.0625) * 0.1 / 1.4},
      {kGas, DeviceKind::kVenturiNozzle, 1E5, 1E4, 1.4, 0.9405488},
      {kGas, DeviceKind::kLongRadiusNozzle, 2E5, 2E4, 1.4, 0.9405488},
  };
  for (const Case& c : cases) {
    const DischargeResult r = DischargeAndExpansion(c.fluid, c.p1, c.dp, 0.5, 0.1, 1E6, c.kappa, c.type);
    EXPECT_TRUE(r.valid);
    EXPECT_NEAR(r.epsilon, c.epsilon, 5E-7) << c.fluid << " " << c.type << " " << c.dp;
  }
}

TEST(Discharge, StatesWithoutExpansionFactorAreFlaggedAndFinite) {
  struct Case {
    DeviceKind type;
    double p1, dp, kappa;
  } cases[] = {
      {DeviceKind::kVenturiA, 1E5, 1E5, 1.4},   // dp = p1
      {DeviceKind::kIsaNozzle, 1E5, 2E5, 1.4},  // dp > p1
      {DeviceKind::kVenturiNozzle, 1E5, 1E4, 1.0},
      {DeviceKind::kVenturiB, 1E5, 1E4, 0.5},
      {DeviceKind::kFlangeTaps, 1E5, 1E4, 0},   // orifice needs p1 kappa > 0
      {DeviceKind::kCornerTaps, 0, 1E4, 1.4},
      {DeviceKind::kRadiusTaps, 1E5, 5E5, 1.4},  // epsilon below 0
  };
  for (const Case& c : cases) {
    const DischargeResult r = DischargeAndExpansion(kGas, c.p1, c.dp, 0.5, 0.1, 1E6, c.kappa, c.type);
    EXPECT_FALSE(r.valid) << c.type << " " << c.dp << " " << c.kappa;
    EXPECT_TRUE(std::isfinite(r.c) && std::isfinite(r.epsilon));
  }
  const DischargeResult b = DischargeAndExpansion(kWater, 1E5, 1E4, 1.0, 0.1, 1E6, 0, DeviceKind::kFlangeTaps);
  EXPECT_FALSE(b.valid);
  EXPECT_TRUE(std::isfinite(b.c));
}

// The terms kept over a solve never go stale: a sequence that changes one
// input at a time, then several, and goes back, gives what a fresh
// evaluation gives, bit for bit, for every device, edition and fluid.
TEST(Discharge, StepEvaluatorAgreesWithFreshEvaluation) {
  struct Step {
    double beta, dp, reD;
  } steps[] = {{0.5, 2E4, 1E5}, {0.5, 2E4, 3E5}, {0.5, 4E4, 3E5}, {0.6, 4E4, 3E5},
               {0.5, 2E4, 1E5}, {0.6, 2E4, 1E5}, {0.6, 0, 1E5},   {0.45, 3E4, 2E6}};
  for (Edition edition : {Edition::k1980, Edition::k2003}) {
    for (FluidKind fluid : {kGas, kWater}) {
      for (DeviceKind type = DeviceKind::kFlangeTaps; type <= DeviceKind::kVenturiC; ++type) {
        for (double d : {0.05, 0.2}) {
          DischargeEvaluator evaluator(fluid, 2E5, d, 1.3, type, {edition});
          for (const Step& s : steps) {
            const DischargeResult got = evaluator.At(s.beta, s.dp, s.reD);
            const DischargeResult want =
                DischargeAndExpansion(fluid, 2E5, s.dp, s.beta, d, s.reD, 1.3, type, {edition});
            EXPECT_EQ(got.c, want.c) << type << " " << EditionName(edition) << " " << d << " " << s.beta << " " << s.reD;
            EXPECT_EQ(got.epsilon, want.epsilon) << type << " " << fluid << " " << s.dp;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace ventaro
