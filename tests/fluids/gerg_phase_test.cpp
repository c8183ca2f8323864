#include "fluids/gerg_phase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ventaro {
namespace {

constexpr GergComposition kExampleMixture = {0.77824, 0.02,    0.06,    0.08,    0.03,    0.0015,  0.003,
                                             0.0005,  0.00165, 0.00215, 0.00088, 0.00024, 0.00015, 0.00009,
                                             0.004,   0.005,   0.002,   0.0001,  0.0025,  0.007,   0.001};

// CH4 85.4, C2H6 8, C3H8 3.5, iC4H10 .75, nC4H10 .75, iC5H12 .25, nC5H12 .25, nC6H14 .1, N2 1.
constexpr GergComposition kRichPipelineGas = {0.854, 0.01, 0, 0.08, 0.035, 0.0075, 0.0075, 0.0025, 0.0025, 0.001};

GergComposition Pure(int component) {
  GergComposition x{};
  x[component] = 1;
  return x;
}

GergPhaseCheck PhaseAt(const GergComposition& x, double pressure, double temperature) {
  const GergMixture mixture(x);
  return CheckGergPhase(mixture, pressure, temperature, mixture.MolarDensityAt(pressure, temperature));
}

// d(n alphar)/dn_i at constant T and V by central differences of the amounts, less ln Z: the
// check of the analytic derivatives.
GergComposition NumericLnPhi(const GergComposition& x, double temperature, double molarDensity) {
  GergComposition lnPhi{};
  const double volume = 1 / molarDensity;  // l, for one mole
  auto nAlphar = [&](const GergComposition& n) {
    double total = 0;
    for (double v : n) total += v;
    GergComposition fractions{};
    for (int k = 0; k < kGergComponentCount; ++k) fractions[k] = n[k] / total;
    return total * GergMixture(fractions).ResidualAt(temperature, total / volume).ar;
  };
  const double z = 1 + GergMixture(x).ResidualAt(temperature, molarDensity).d;
  for (int i = 0; i < kGergComponentCount; ++i) {
    if (x[i] == 0) continue;
    auto central = [&](double h) {
      GergComposition up = x, down = x;
      up[i] += h;
      down[i] -= h;
      return (nAlphar(up) - nAlphar(down)) / (2 * h);
    };
    // Richardson's extrapolation of two steps leaves an error of order h^4.
    const double h = std::min(1e-4, x[i] / 4);
    lnPhi[i] = (4 * central(h / 2) - central(h)) / 3 - std::log(z);
  }
  return lnPhi;
}

TEST(GergPhase, AnalyticFugacityCoefficientsMatchCentralDifferences) {
  struct Case {
    GergComposition x;
    double temperature, molarDensity;
  };
  GergComposition co2Methane{};
  co2Methane[0] = 0.7;
  co2Methane[2] = 0.3;
  const Case cases[] = {
      {kExampleMixture, 400, 12.8},      // dense and warm, every component and departure
      {kExampleMixture, 250, 0.5},       // a gas
      {kRichPipelineGas, 213.15, 16.0},  // cold and liquid-like
      {co2Methane, 280, 8.0},            // near the mixture's critical density
  };
  for (const Case& c : cases) {
    const GergMixture mixture(c.x);
    const GergComposition analytic = GergLnFugacityCoefficients(mixture, c.temperature, c.molarDensity);
    const GergComposition numeric = NumericLnPhi(c.x, c.temperature, c.molarDensity);
    for (int i = 0; i < kGergComponentCount; ++i)
      EXPECT_NEAR(analytic[i], numeric[i], 1e-7) << kGergFormulas[i] << " at " << c.temperature << " K";
  }
}

// An ideal mixture limit: at low density every ln phi goes to 0, and the Gibbs-Duhem sum
// sum x_i ln phi_i is the mixture's ln phi, alphar + Z - 1 - ln Z.
TEST(GergPhase, FugacityCoefficientsSumToTheMixtures) {
  const GergMixture mixture(kExampleMixture);
  const GergComposition lnPhi = GergLnFugacityCoefficients(mixture, 300, 5.0);
  const GergResidual r = mixture.ResidualAt(300, 5.0);
  double sum = 0;
  for (int i = 0; i < kGergComponentCount; ++i) sum += kExampleMixture[i] * lnPhi[i];
  EXPECT_NEAR(sum, r.ar + r.d - std::log(1 + r.d), 1e-12);
  for (double v : GergLnFugacityCoefficients(mixture, 300, 1e-6)) EXPECT_NEAR(v, 0, 1e-6);
}

// Pure components at either side of their saturation pressure (at 20 deg C unless said).
TEST(GergPhase, PureComponentsEitherSideOfSaturation) {
  struct Case {
    int component;
    double temperature, gasPressure, liquidPressure;  // K, Pa
  };
  const Case cases[] = {
      {4, 293.15, 0.80e6, 0.87e6},  // propane, 0.836 MPa
      {2, 293.15, 5.5e6, 6.0e6},    // carbon dioxide, 5.73 MPa
      {6, 293.15, 0.19e6, 0.23e6},  // n-butane, 0.208 MPa
      {0, 150.0, 0.95e6, 1.13e6},   // methane at 150 K, 1.04 MPa
  };
  for (const Case& c : cases) {
    const GergPhaseCheck gas = PhaseAt(Pure(c.component), c.gasPressure, c.temperature);
    const GergPhaseCheck liquid = PhaseAt(Pure(c.component), c.liquidPressure, c.temperature);
    EXPECT_EQ(gas.phase, GergPhase::kGas) << kGergFormulas[c.component] << " PIP " << gas.identificationParameter;
    EXPECT_EQ(liquid.phase, GergPhase::kLiquidLike)
        << kGergFormulas[c.component] << " PIP " << liquid.identificationParameter;
  }
}

TEST(GergPhase, MixturesFlaggedOnlyBelowTheirDewPoint) {
  // The rich gas at 51 bar a and -60 deg C is no gas; at 15 deg C and 50 bar it is one.
  EXPECT_NE(PhaseAt(kRichPipelineGas, 51e5, 213.15).phase, GergPhase::kGas);
  EXPECT_EQ(PhaseAt(kRichPipelineGas, 50e5, 288.15).phase, GergPhase::kGas);
  constexpr GergComposition kPipelineGas = {0.965, 0.003, 0.006, 0.018, 0.0045, 0.001, 0.001, 0.0005, 0.0003, 0.0007};
  EXPECT_EQ(PhaseAt(kPipelineGas, 50e5, 288.15).phase, GergPhase::kGas);
  EXPECT_EQ(PhaseAt(kExampleMixture, 101325, 288.15).phase, GergPhase::kGas);
  // Dense but above its critical temperature a gas is still a gas: methane at 200 bar and
  // 40 deg C, the pipeline gas at 150 bar.
  EXPECT_EQ(PhaseAt(Pure(0), 200e5, 313.15).phase, GergPhase::kGas);
  EXPECT_EQ(PhaseAt(kPipelineGas, 150e5, 288.15).phase, GergPhase::kGas);
  // A methane and n-butane gas between its dew and bubble points splits in two.
  GergComposition methaneButane{};
  methaneButane[0] = 0.8;
  methaneButane[6] = 0.2;
  const GergPhaseCheck split = PhaseAt(methaneButane, 3e6, 280);
  EXPECT_EQ(split.phase, GergPhase::kTwoPhase);
  EXPECT_LT(split.tangentPlaneDistance, 0);
  EXPECT_EQ(PhaseAt(methaneButane, 3e6, 360).phase, GergPhase::kGas);
}

TEST(GergPhase, IdentificationParameterOfTheIdealGasLimitIsOne) {
  const GergMixture mixture(kExampleMixture);
  EXPECT_NEAR(GergPhaseIdentificationParameter(mixture, 300, 1e-9), 1, 1e-6);
  EXPECT_LT(GergPhaseIdentificationParameter(mixture, 300, 0.5), 1);
}

}  // namespace
}  // namespace ventaro
