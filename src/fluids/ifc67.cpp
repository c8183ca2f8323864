// The IFC-67 equations: reduced volumes of subregions 1 and 2, the saturation line and the
// boundary L. Every function returns 0 where its equation cannot be evaluated.
#include <cmath>
#include <span>

#include "fluids/ifc67.h"
#include "fluids/numeric_guard.h"
#include "fluids/water_steam.h"

namespace ventaro {

using fluids_detail::FiniteOr;
using fluids_detail::IntPow;

namespace {

// Each exponent is used directly as an index into xPowers, so the caller's table must reach the
// largest exponent in the group.
double SumOfPowers(std::span<const ifc67::BTerm> terms, const double* xPowers) {
  double sum = 0.0;
  for (const ifc67::BTerm& term : terms) sum += term.coefficient * xPowers[term.exponent];
  return sum;
}

}  // namespace

// The volume is the derivative of the subregion's Gibbs function with respect to beta, hence the
// factors 2, 3 and 4 in front of coefficients: A18 beta^2 there becomes 2 A18 beta here.
double Ifc67VolumeSubregion1(double pr, double theta) {
  using ifc67::kA;
  using ifc67::ka;
  const double beta = pr;
  const double theta2 = theta * theta;
  const double y = 1.0 - ka[1] * theta2 - ka[2] / IntPow(theta, 6);
  // A negative value under the root gives NaN, which passes through the remaining terms to
  // FiniteOr and comes out as 0.
  const double z = y + std::sqrt(ka[3] * y * y - 2.0 * ka[4] * theta + 2.0 * ka[5] * beta);
  const double chi =
      kA[11] * ka[5] * std::pow(z, -5.0 / 17.0) + kA[12] + kA[13] * theta + kA[14] * theta2 +
      kA[15] * IntPow(ka[6] - theta, 10) + kA[16] / (ka[7] + IntPow(theta, 19)) -
      (kA[17] + 2.0 * kA[18] * beta + 3.0 * kA[19] * beta * beta) / (ka[8] + IntPow(theta, 11)) -
      kA[20] * IntPow(theta, 18) * (ka[9] + theta2) * (ka[11] - 3.0 / IntPow(ka[10] + beta, 4)) +
      3.0 * kA[21] * (ka[12] - theta) * beta * beta + 4.0 * kA[22] * IntPow(beta, 3) / IntPow(theta, 20);
  return FiniteOr(chi, 0.0);
}

double Ifc67VolumeSubregion2(double pr, double theta) {
  using namespace ifc67;
  const double beta = pr;
  const double x = std::exp(kb * (1.0 - theta));
  // 55 entries because the highest exponent in the coefficient tables is 54, in kb8; a larger one
  // needs a longer array and loop.
  double xPowers[55];
  xPowers[0] = 1.0;
  for (int n = 1; n <= 54; ++n) xPowers[n] = xPowers[n - 1] * x;

  const double beta2 = beta * beta;
  const double beta3 = beta2 * beta;
  const double beta4 = beta3 * beta;
  // The ideal-gas part, from which the groups below are subtracted. At beta = 0 it is infinite, so
  // the final guard turns the result into 0.
  double chi = kI1 * theta / beta;
  chi -= SumOfPowers(kB1, xPowers);
  chi -= 2.0 * beta * SumOfPowers(kB2, xPowers);
  chi -= 3.0 * beta2 * SumOfPowers(kB3, xPowers);
  chi -= 4.0 * beta3 * SumOfPowers(kB4, xPowers);
  chi -= 5.0 * beta4 * SumOfPowers(kB5, xPowers);

  // The fraction terms multiplied through by beta^(2 (mu - 2)), which keeps them free of
  // large negative powers at low pressure.
  const double d6 = 1.0 + SumOfPowers(kb6, xPowers) * beta4;
  const double d7 = 1.0 + SumOfPowers(kb7, xPowers) * beta4 * beta;
  const double d8 = 1.0 + SumOfPowers(kb8, xPowers) * beta4 * beta2;
  // After the multiplication, group mu keeps the factor mu - 2 and the power beta^(mu - 3) on top:
  // for mu = 6 that is 4 beta^3 over (1 + b beta^4)^2.
  chi -= 4.0 * beta3 * SumOfPowers(kB6, xPowers) / (d6 * d6);
  chi -= 5.0 * beta4 * SumOfPowers(kB7, xPowers) / (d7 * d7);
  chi -= 6.0 * beta4 * beta * SumOfPowers(kB8, xPowers) / (d8 * d8);

  double boundarySum = 0.0;
  for (int n = 0; n <= 6; ++n) boundarySum += kB9[n] * xPowers[n];
  // The tenth power confines this term to the neighbourhood of boundary L: at half the boundary
  // pressure it is scaled by 0.5^10, about 0.001.
  chi += 11.0 * IntPow(beta / BoundaryPressureRatio(theta), 10) * boundarySum;
  return FiniteOr(chi, 0.0);
}

// At theta = 1, x is 0, so the exponent vanishes and the ratio is exactly 1, the critical point.
double SaturationPressureRatio(double theta) {
  using ifc67::kk;
  const double x = 1.0 - theta;
  const double numerator = x * (kk[1] + x * (kk[2] + x * (kk[3] + x * (kk[4] + x * kk[5]))));
  const double exponent =
      numerator / ((1.0 + kk[6] * x + kk[7] * x * x) * theta) - x / (kk[8] * x * x + kk[9]);
  return FiniteOr(std::exp(exponent), 0.0);
}

// The quadratic falls until theta is about 0.885 and rises after it, so a ratio above the minimum
// of about 0.63 belongs to two temperatures; the inverse search has to end on the rising side.
double BoundaryPressureRatio(double theta) {
  return FiniteOr(ifc67::kL0 + ifc67::kL1 * theta + ifc67::kL2 * theta * theta, 0.0);
}

}  // namespace ventaro
