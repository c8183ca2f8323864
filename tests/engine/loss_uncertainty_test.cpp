/*
 * Checks the functions that work beside the flow solution: thermal expansion of a material,
 * permanent pressure loss, and the uncertainties of the coefficients, the density and the flow.
 * They are plain calls without shared state, so the tests can run in any order. Expected values
 * are worked out by hand or recomputed in the test, and zero divisors have cases of their own.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/device_table.h"
#include "engine/loss_uncertainty.h"

namespace ventaro {
namespace {

// The factor is 1 at 20 degrees and grows with the distance from it: material 5 at 120 gives 1 +
// 112.52 x 100 x 1E-7 = 1.0011252. The limit is only reported: material 7 at 120 is past its limit
// of 100 and still gets a factor.
TEST(ThermalExpansion, Materials) {
  struct Case {
    std::int16_t material;
    float t, factor, limit;
  } cases[] = {
      {1, 200, 1.002178f, 500}, {2, 200, 1.002178f, 500}, {6, 20, 1, 100},
      {3, -30, 0.99918025f, 500}, {4, 20, 1, 500},       {5, 120, 1 + (107 + 0.046f * 120) * 100 * 1E-7f, 500},
      {7, 120, 1 + 65 * 100 * 1E-7f, 100},
  };
  for (const Case& c : cases) {
    const ThermalExpansion e = ThermalExpansionFactor(c.material, c.t);
    EXPECT_FLOAT_EQ(e.factor, c.factor) << c.material << " " << c.t;
    EXPECT_EQ(e.temperatureLimit, c.limit) << c.material;
  }
  EXPECT_LT(ThermalExpansionFactor(1, 0).factor, 1);
  EXPECT_EQ(ThermalExpansionFactor(1, 20).factor, 1);
}

TEST(PressureLoss, OrificeNozzleAndVenturi) {
  // X = 0.62 x 0.25 = 0.155, so the loss is 0.845 / 1.155 x 10000 = 7316.
  const PressureLossResult o = PressureLoss(DeviceKind::kFlangeTaps, 0.62f, 0.5f, 10000, 1000, 2);
  EXPECT_NEAR(o.loss, 7316.0, 0.5);
  EXPECT_FLOAT_EQ(o.lossCoefficient, 2 * o.loss / 4000);
  EXPECT_NEAR(PressureLoss(DeviceKind::kLongRadiusNozzle, 0.62f, 0.5f, 1, 1, 1).loss, 0.7316f, 5E-5);
  // For these codes the loss is a fifth of dp, whatever X is; the orifice formula would give about
  // 23529 here.
  for (std::int16_t t : {6, 7, 8, 9}) {
    const PressureLossResult v = PressureLoss(DeviceKindOfCode(t), 1.0f, 0.6f, 50000, 1000, 2);
    EXPECT_FLOAT_EQ(v.loss, 10000);
    EXPECT_FLOAT_EQ(v.lossCoefficient, 5);
  }
  // No velocity, no coefficient.
  EXPECT_EQ(PressureLoss(DeviceKind::kVenturiA, 1, 0.6f, 50000, 1000, 0).lossCoefficient, 0);
  // A density of 0 also makes the divisor rho x v^2 zero.
  EXPECT_EQ(PressureLoss(DeviceKind::kVenturiA, 1, 0.6f, 50000, 0, 2).lossCoefficient, 0);
}

// X = flowCoefficient x beta^2 and K = 2 loss / (rho1 x v^2) in 32-bit steps,
// squares first; these inputs round differently when the products are taken
// left to right.
TEST(PressureLoss, SquaresFirstIn32Bit) {
  const float fc = 0.6129f, beta = 0.703f, dp = 50524, rho = 642.7f, v = 11.97f;
  const float beta2 = beta * beta;
  const float x = fc * beta2;
  const float loss = (1 - x) / (1 + x) * dp;
  const float v2 = v * v;
  const float k = 2 * loss / (rho * v2);
  const PressureLossResult r = PressureLoss(DeviceKind::kCornerTaps, fc, beta, dp, rho, v);
  // Exact equality is needed, as EXPECT_FLOAT_EQ accepts 4 units in the last place and could miss
  // a changed grouping.
  EXPECT_EQ(r.loss, loss);
  EXPECT_EQ(r.lossCoefficient, k);
}

// With dp / p1 = 0.1, an epsilon uncertainty of 0.4 is four times that ratio. Several rows sit on
// either side of a limit: for type 2 a ReD of 10000 still gives 0.6, while 9999 gives 1.1.
TEST(CoefficientUncertainties, ByDevice) {
  struct Case {
    std::int16_t type;
    float beta, p1, dp, reD, c, eps;
  } cases[] = {
      {1, 0.7f, 1E5, 1E4, 5E5, 0.7f, 0.4f},   {1, 0.7f, 1E5, 1E4, 8000, 1.3f, 0.4f},
      {3, 0.6f, 1E5, 1E4, 5E5, 0.6f, 0.4f},   {2, 0.5f, 1E5, 1E4, 10000, 0.6f, 0.4f},
      {2, 0.5f, 1E5, 1E4, 9999, 1.1f, 0.4f},  {2, 0.8f, 1E5, 1E4, 5E5, 0.8f, 0.8f},
      {2, 0.75f, 1E5, 1E4, 5E5, 0.75f, 0.4f}, {4, 0.7f, 1E5, 1E4, 5E5, 1.0f, 0.2f},
      {4, 0.5f, 1E5, 1E4, 5E5, 0.8f, 0.2f},   {4, 0.6f, 1E5, 1E4, 5E5, 0.8f, 0.2f},
      {5, 0.5f, 1E5, 1E4, 5E5, 2, 0.2f},      {6, 0.5f, 1E5, 1E4, 5E5, 1.29375f, 0.15625f},
      {7, 0.5f, 1E5, 1E4, 5E5, 0.7f, 0.15625f}, {8, 0.5f, 1E5, 1E4, 5E5, 1.0f, 0.15625f},
      {9, 0.5f, 1E5, 1E4, 5E5, 1.5f, 0.15625f},
  };
  for (const Case& c : cases) {
    const CoefficientUncertainty u = CoefficientUncertainties(c.beta, c.p1, c.dp, c.reD, DeviceKindOfCode(c.type));
    EXPECT_FLOAT_EQ(u.c, c.c) << c.type << " " << c.beta << " " << c.reD;
    EXPECT_FLOAT_EQ(u.epsilon, c.eps) << c.type << " " << c.beta;
  }
  // Without an inlet pressure the ratio dp / p1 does not exist, and the result is 0.
  EXPECT_EQ(CoefficientUncertainties(0.5f, 0, 1E4, 5E5, DeviceKind::kFlangeTaps).epsilon, 0);
}

TEST(FlowUncertainty, CombinesSixTerms) {
  const float beta = 0.6f, b4 = beta * beta * beta * beta;
  const double pipe = 2 * b4 / (1 - b4) * 0.4, bore = 2 / (1 - b4) * 0.05;
  // The dp and density terms enter at half their size, 0.5 / 2 and 1.0 / 2, because flow follows
  // their square root. The sum's root is about 0.889.
  const double expected = std::sqrt(0.6 * 0.6 + 0.3 * 0.3 + pipe * pipe + bore * bore + 0.25 * 0.25 + 0.5 * 0.5);
  EXPECT_NEAR(FlowUncertainty(0.6f, 0.3f, beta, 0.4f, 0.05f, 0.5f, 1.0f), expected, 1E-6);
  // Beta 1 makes 1 - beta^4 zero, and FLT_MAX stands in for the infinite result.
  EXPECT_EQ(FlowUncertainty(0.6f, 0, 1.0f, 0.4f, 0.05f, 0, 0), FLT_MAX);
  // sRho: pressure and base-density percentages, temperature in degrees.
  EXPECT_NEAR(DensityDeviation(0.3f, 1.0f, 26.85f, 0.4f), std::sqrt(0.09 + (100 / 300.0) * (100 / 300.0) + 0.16),
              1E-6);
  // 26.85 degrees is 300 K, so one degree counts as 0.333 percent above. At -300 the absolute
  // temperature would be negative and its term drops out: sqrt(0.09 + 0.16) = 0.5.
  EXPECT_NEAR(DensityDeviation(0.3f, 1.0f, -300, 0.4f), 0.5, 1E-6);
}

}  // namespace
}  // namespace ventaro
