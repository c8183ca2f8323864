// mu = mu0(T) mu1(T, rho) x 1E-6 Pa.s, the coefficients of the release's tables 1 and 2.
#include "fluids/iapws08_viscosity.h"

#include <cmath>

#include "fluids/numeric_guard.h"

namespace ventaro {

namespace {

constexpr double kReferenceTemperature = 647.096;  // K
constexpr double kReferenceDensity = 322.0;        // kg/m3

// The dilute-gas limit: H0..H3.
constexpr double kDilute[4] = {1.67752, 2.20462, 0.6366564, -0.241605};

// The residual part: H_ij for the powers i of (1/Tbar - 1) and j of (rhobar - 1); the
// coefficients the table leaves blank are 0.
constexpr double kResidual[6][7] = {
    {5.20094E-1, 2.22531E-1, -2.81378E-1, 1.61913E-1, -3.25372E-2, 0.0, 0.0},
    {8.50895E-2, 9.99115E-1, -9.06851E-1, 2.57399E-1, 0.0, 0.0, 0.0},
    {-1.08374, 1.88797, -7.72479E-1, 0.0, 0.0, 0.0, 0.0},
    {-2.89555E-1, 1.26613, -4.89837E-1, 0.0, 6.98452E-2, 0.0, -4.35673E-3},
    {0.0, 0.0, -2.57040E-1, 0.0, 0.0, 8.72102E-3, 0.0},
    {0.0, 1.20573E-1, 0.0, 0.0, 0.0, 0.0, -5.93264E-4},
};

}  // namespace

double Iapws08Viscosity(double density, double temperature) {
  if (!(density > 0) || !(temperature > 0)) return 0.0;
  const double t = temperature / kReferenceTemperature;
  const double rho = density / kReferenceDensity;
  double dilute = 0.0;
  for (int i = 0; i < 4; ++i) dilute += kDilute[i] / fluids_detail::IntPow(t, i);
  const double mu0 = 100.0 * std::sqrt(t) / dilute;

  const double u = 1.0 / t - 1.0;
  const double w = rho - 1.0;
  double sum = 0.0;
  double uPower = 1.0;
  for (const auto& line : kResidual) {
    double wPower = 1.0;
    for (double h : line) {
      sum += h * uPower * wPower;
      wPower *= w;
    }
    uPower *= u;
  }
  const double mu1 = std::exp(rho * sum);
  return fluids_detail::FiniteOr(1E-6 * mu0 * mu1, 0.0);
}

}  // namespace ventaro
