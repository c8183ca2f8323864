#include "engine/discharge_2003.h"

#include <cmath>

#include "engine/device_table.h"

namespace ventaro {

namespace {

constexpr double kInch = 0.0254;           // m
constexpr double kSmallPipe = 0.07112;  // m, 2.8 in

// D and D/2 tappings: L1 = 1, L2' = 0.47.
constexpr double kRadiusL1 = 1.0;
constexpr double kRadiusL2 = 0.47;

}  // namespace

double ReaderHarrisGallagherCoefficient(double beta, double reD, double d, double l1, double l2) {
  const double b2 = beta * beta;
  const double b4 = b2 * b2;
  const double b8 = b4 * b4;
  const double x = 1E6 / reD;
  const double a = std::pow(19000 * beta / reD, 0.8);
  const double m2 = 2 * l2 / (1 - beta);
  // Corner tappings have no upstream or downstream term: exp(0) and 0^1.1 are skipped.
  const double upstream = l1 == 0 ? 0.043 + 0.080 - 0.123 : 0.043 + 0.080 * std::exp(-10 * l1) - 0.123 * std::exp(-7 * l1);
  const double downstream = m2 == 0 ? 0 : 0.031 * (m2 - 0.8 * std::pow(m2, 1.1)) * std::pow(beta, 1.3);
  double c = 0.5961 + 0.0261 * b2 - 0.216 * b8 + 0.000521 * std::pow(beta * x, 0.7) +
             (0.0188 + 0.0063 * a) * b2 * beta * std::sqrt(beta) * std::pow(x, 0.3) +
             upstream * (1 - 0.11 * a) * b4 / (1 - b4) - downstream;
  if (d < kSmallPipe) c += 0.011 * (0.75 - beta) * (2.8 - d / kInch);
  return c;
}

double DischargeCoefficient2003(double beta, double d, double reD, std::int16_t deviceType) {
  switch (deviceType) {
    case device::kFlangeTaps:
      return ReaderHarrisGallagherCoefficient(beta, reD, d, kInch / d, kInch / d);
    case device::kCornerTaps:
      return ReaderHarrisGallagherCoefficient(beta, reD, d, 0, 0);
    case device::kRadiusTaps:
      return ReaderHarrisGallagherCoefficient(beta, reD, d, kRadiusL1, kRadiusL2);
    case device::kIsaNozzle: {
      const double b2 = beta * beta;
      return 0.9900 - 0.2262 * std::pow(beta, 4.1) -
             (0.00175 * b2 - 0.0033 * std::pow(beta, 4.15)) * std::pow(1E6 / reD, 1.15);
    }
    default:
      return 0;  // the other devices keep their 1980 equations
  }
}

double OrificeExpansibility2003(double beta, double p1, double dp, double kappa) {
  if (!(p1 > 0) || !(kappa > 0) || !(dp < p1)) return -1;
  const double b4 = beta * beta * beta * beta;
  const double tau = 1 - dp / p1;
  return 1 - (0.351 + 0.256 * b4 + 0.93 * b4 * b4) * (1 - std::pow(tau, 1 / kappa));
}

}  // namespace ventaro
