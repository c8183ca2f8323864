// The phase of a GERG-2008 state. The equation gives a density root at any p and T without
// asking whether one phase is stable there; the tangent-plane test of the mixture asks that.
#include "fluids/gerg_phase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fluids/gerg2008_tables.h"

namespace ventaro {

namespace tables = gerg_tables;

namespace {

constexpr int kN = kGergComponentCount;

// Acentric factors for Wilson's K-values, rounded from the table of Poling, Prausnitz and
// O'Connell, The Properties of Gases and Liquids (5th ed., 2001), appendix A. They only start
// the test; the test's answer does not depend on them.
constexpr std::array<double, kN> kAcentricFactor = {0.011,  0.037, 0.225, 0.099, 0.152, 0.181,  0.200,
                                                    0.228,  0.252, 0.300, 0.350, 0.399, 0.445,  0.490,
                                                    -0.216, 0.022, 0.045, 0.344, 0.090, -0.390, -0.002};

// The four reducing-function parameters of every pair i < j, 1 where not listed.
struct ReducingPairs {
  double betaV[kN][kN], gammaV[kN][kN], betaT[kN][kN], gammaT[kN][kN];
  ReducingPairs() {
    for (auto* table : {&betaV, &gammaV, &betaT, &gammaT})
      for (auto& row : *table) std::fill(std::begin(row), std::end(row), 1.0);
    for (const auto& pair : tables::kReducingTable) {
      betaV[pair.i][pair.j] = pair.betaV;
      gammaV[pair.i][pair.j] = pair.gammaV;
      betaT[pair.i][pair.j] = pair.betaT;
      gammaT[pair.i][pair.j] = pair.gammaT;
    }
  }
};
const ReducingPairs& Pairs() {
  static const ReducingPairs pairs;
  return pairs;
}

// The critical pressure of each pure component by the equation at its reducing point.
const std::array<double, kN>& CriticalPressures() {
  static const std::array<double, kN> pressures = [] {
    std::array<double, kN> out{};
    for (int i = 0; i < kN; ++i) {
      GergComposition x{};
      x[i] = 1;
      const auto& comp = tables::kComponentTable[i];
      out[i] = GergMixture(x).PressureAt(comp.criticalTemperature, comp.criticalDensity).pressure;
    }
    return out;
  }();
  return pressures;
}

// d f / d x_i and d f / d x_j of f = x_i x_j (x_i + x_j) / (beta^2 x_i + x_j).
void PairDerivatives(double xi, double xj, double beta, double& dfi, double& dfj) {
  const double b2 = beta * beta;
  const double den = b2 * xi + xj;
  if (!(den > 0)) {
    dfi = dfj = 0;
    return;
  }
  const double sum = xi + xj;
  const double f = xi * xj * sum / den;
  dfi = (xj * sum + xi * xj) / den - f * b2 / den;
  dfj = (xi * sum + xi * xj) / den - f / den;
}

double PureResidual(int i, double delta, double tau) {
  double sum = 0;
  for (const auto& term : tables::kComponentTable[i].residual) {
    double v = term.n * std::pow(delta, term.d) * std::pow(tau, term.t);
    if (term.c > 0) v *= std::exp(-std::pow(delta, term.c));
    sum += v;
  }
  return sum;
}

double DepartureResidual(const tables::BinaryDeparture& pair, double delta, double tau) {
  double sum = 0;
  for (const auto& term : pair.terms) {
    const double e = delta - term.epsilon;
    sum += term.n * std::pow(delta, term.d) * std::pow(tau, term.t) *
           std::exp(-term.eta * e * e - term.beta * (delta - term.gamma));
  }
  return sum;
}

}  // namespace

std::string_view GergPhaseText(GergPhase phase) {
  switch (phase) {
    case GergPhase::kTwoPhase:
      return kTwoPhaseText;
    case GergPhase::kLiquidLike:
      return kLiquidLikeText;
    default:
      return {};
  }
}

// n (d alphar / dn_i) = delta alphar_delta (1 - n (d rho_r / dn_i) / rho_r)
//   + tau alphar_tau n (d T_r / dn_i) / T_r + alphar_xi - sum_k x_k alphar_xk,
// with n d/dn_i of a function of the mole fractions d/dx_i - sum_k x_k d/dx_k.
GergComposition GergLnFugacityCoefficients(const GergMixture& mixture, double temperature, double molarDensity) {
  GergComposition lnPhi{};
  const GergComposition& x = mixture.Fractions();
  const auto& comp = tables::kComponentTable;
  const ReducingPairs& pairs = Pairs();
  const double tr = mixture.ReducingTemperature();
  const double rhoR = mixture.ReducingDensity();
  if (!(rhoR > 0) || !(molarDensity > 0) || !(temperature > 0)) return lnPhi;
  const double delta = molarDensity / rhoR;
  const double tau = tr / temperature;
  const GergResidual r = mixture.ResidualAt(temperature, molarDensity);

  // The derivatives of T_r and V_r = 1 / rho_r by each mole fraction, taken as independent,
  // and alphar_xi.
  std::array<double, kN> dT{}, dV{}, ax{};
  for (int i = 0; i < kN; ++i) {
    if (x[i] == 0) continue;
    dT[i] += 2 * x[i] * comp[i].criticalTemperature;
    dV[i] += 2 * x[i] / comp[i].criticalDensity;
    ax[i] += PureResidual(i, delta, tau);
    for (int j = i + 1; j < kN; ++j) {
      if (x[j] == 0) continue;
      const double rootV = std::cbrt(1 / comp[i].criticalDensity) + std::cbrt(1 / comp[j].criticalDensity);
      const double cV = 2 * pairs.betaV[i][j] * pairs.gammaV[i][j] * rootV * rootV * rootV / 8;
      const double cT = 2 * pairs.betaT[i][j] * pairs.gammaT[i][j] *
                        std::sqrt(comp[i].criticalTemperature * comp[j].criticalTemperature);
      double dfi = 0, dfj = 0;
      PairDerivatives(x[i], x[j], pairs.betaV[i][j], dfi, dfj);
      dV[i] += cV * dfi;
      dV[j] += cV * dfj;
      PairDerivatives(x[i], x[j], pairs.betaT[i][j], dfi, dfj);
      dT[i] += cT * dfi;
      dT[j] += cT * dfj;
    }
  }
  for (const auto& pair : tables::kDepartureTable) {
    if (x[pair.i] == 0 || x[pair.j] == 0) continue;
    const double a = pair.factor * DepartureResidual(pair, delta, tau);
    ax[pair.i] += x[pair.j] * a;
    ax[pair.j] += x[pair.i] * a;
  }
  double sumT = 0, sumV = 0, sumA = 0;
  for (int k = 0; k < kN; ++k) {
    sumT += x[k] * dT[k];
    sumV += x[k] * dV[k];
    sumA += x[k] * ax[k];
  }
  const double z = 1 + r.d;
  const double lnZ = std::log(z);
  for (int i = 0; i < kN; ++i) {
    if (x[i] == 0) continue;
    const double nDalpha = r.d * (1 + rhoR * (dV[i] - sumV)) + r.t * (dT[i] - sumT) / tr + ax[i] - sumA;
    lnPhi[i] = r.ar + nDalpha - lnZ;
  }
  return lnPhi;
}

double GergPhaseIdentificationParameter(const GergMixture& mixture, double temperature, double molarDensity) {
  const GergResidual r = mixture.ResidualAt(temperature, molarDensity);
  // rho (d2p/drho dT) / (dp/dT) and rho (d2p/drho2) / (dp/drho), reduced.
  const double byTemperature = (1 + 2 * r.d + r.dd - 2 * r.dt - r.ddt) / (1 + r.d - r.dt);
  const double byDensity = (2 * r.d + 4 * r.dd + r.ddd) / (1 + 2 * r.d + r.dd);
  return 2 - (byTemperature - byDensity);
}

namespace {

// The stability test of one feed at one p and T: the present components, the feed's
// d_i = ln z_i + ln phi_i(z), and the trial phases' fugacity coefficients.
class StabilityTest {
 public:
  StabilityTest(const GergMixture& feed, double pressure, double temperature, double molarDensity)
      : z_(feed.Fractions()), pressure_(pressure), temperature_(temperature) {
    for (int i = 0; i < kN; ++i)
      if (z_[i] > 0) present_.push_back(i);
    const GergComposition lnPhi = GergLnFugacityCoefficients(feed, temperature, molarDensity);
    for (int i : present_) d_[i] = std::log(z_[i]) + lnPhi[i];
  }

  // The least tangent-plane distance of the two trial phases, and the iterations spent; below
  // 0 as soon as one trial proves the feed unstable.
  double Run(int& iterations) {
    const auto& pc = CriticalPressures();
    double least = 0;
    for (const bool gasLike : {true, false}) {
      std::vector<double> lnW;
      for (int i : present_) {
        const double tc = tables::kComponentTable[i].criticalTemperature;
        const double lnK = std::log(pc[i] / pressure_) + 5.373 * (1 + kAcentricFactor[i]) * (1 - tc / temperature_);
        lnW.push_back(std::log(z_[i]) + (gasLike ? lnK : -lnK));
      }
      least = std::min(least, Trial(lnW, iterations));
      if (least < -kTolerance) break;
    }
    return least;
  }

 private:
  static constexpr double kTolerance = 1e-8;

  // ln phi of the trial phase of amounts W = exp(lnW) at the test's p and T, of the root of
  // lower Gibbs energy; false when the equation gives no density there.
  bool LnPhi(const std::vector<double>& lnW, std::vector<double>& out) const {
    GergComposition x{};
    double sum = 0;
    for (std::size_t k = 0; k < present_.size(); ++k) sum += std::exp(lnW[k]);
    if (!(sum > 0) || !std::isfinite(sum)) return false;
    for (std::size_t k = 0; k < present_.size(); ++k) x[present_[k]] = std::exp(lnW[k]) / sum;
    const GergMixture trial(x);
    const double rho = trial.MolarDensityAt(pressure_, temperature_);
    if (!(rho > 0)) return false;
    const GergComposition lnPhi = GergLnFugacityCoefficients(trial, temperature_, rho);
    out.resize(present_.size());
    for (std::size_t k = 0; k < present_.size(); ++k) out[k] = lnPhi[present_[k]];
    return true;
  }

  // tm = 1 + sum W_i (ln W_i + ln phi_i(W) - d_i - 1).
  double Distance(const std::vector<double>& lnW, const std::vector<double>& lnPhi) const {
    double tm = 1;
    for (std::size_t k = 0; k < present_.size(); ++k)
      tm += std::exp(lnW[k]) * (lnW[k] + lnPhi[k] - d_[present_[k]] - 1);
    return tm;
  }

  // The trial phase gone to the feed's own composition.
  bool Trivial(const std::vector<double>& lnW) const {
    double sum = 0;
    for (double v : lnW) sum += std::exp(v);
    double distance = 0;
    for (std::size_t k = 0; k < present_.size(); ++k) {
      const double lnK = lnW[k] - std::log(sum) - std::log(z_[present_[k]]);
      distance += lnK * lnK;
    }
    return distance < 1e-8;
  }

  double Trial(std::vector<double> lnW, int& iterations) const;
  bool NewtonStep(std::vector<double>& lnW) const;

  GergComposition z_;
  GergComposition d_{};
  std::vector<int> present_;
  double pressure_, temperature_;
};

// Successive substitution ln W_i = d_i - ln phi_i(W); where it is slow (near a critical point
// or a phase boundary), Newton's method on Michelsen's variables alpha_i = 2 sqrt(W_i).
double StabilityTest::Trial(std::vector<double> lnW, int& iterations) const {
  std::vector<double> lnPhi;
  for (int step = 0; step < 200; ++step) {
    ++iterations;
    if (!LnPhi(lnW, lnPhi)) return 0;
    const double tm = Distance(lnW, lnPhi);
    if (tm < -kTolerance) return tm;
    double change = 0;
    for (std::size_t k = 0; k < present_.size(); ++k) {
      const double next = d_[present_[k]] - lnPhi[k];
      change = std::max(change, std::fabs(next - lnW[k]));
      lnW[k] = next;
    }
    if (Trivial(lnW)) return 0;
    if (change < 1e-10) return 0;  // a stationary point above the feed's tangent plane
    if (step >= 12 && change > 1e-5 && !NewtonStep(lnW)) return 0;
  }
  return 0;
}

// One Newton step from lnW, halved while it does not lower tm. False when it cannot move.
bool StabilityTest::NewtonStep(std::vector<double>& lnW) const {
  const std::size_t n = present_.size();
  std::vector<double> lnPhi;
  if (!LnPhi(lnW, lnPhi)) return false;
  const double tm = Distance(lnW, lnPhi);
  std::vector<double> w(n), g(n), h(n * n);
  for (std::size_t k = 0; k < n; ++k) {
    w[k] = std::exp(lnW[k]);
    g[k] = std::sqrt(w[k]) * (lnW[k] + lnPhi[k] - d_[present_[k]]);
  }
  // d ln phi_i / d W_j at constant T and p by forward differences.
  constexpr double kStep = 1e-6;
  std::vector<double> shifted = lnW, lnPhiShifted;
  for (std::size_t j = 0; j < n; ++j) {
    shifted[j] = lnW[j] + std::log1p(kStep);
    if (!LnPhi(shifted, lnPhiShifted)) return false;
    shifted[j] = lnW[j];
    for (std::size_t i = 0; i < n; ++i)
      h[i * n + j] = std::sqrt(w[i] * w[j]) * (lnPhiShifted[i] - lnPhi[i]) / (kStep * w[j]);
  }
  for (std::size_t i = 0; i < n; ++i) h[i * n + i] += 1 + (lnW[i] + lnPhi[i] - d_[present_[i]]) / 2;
  // Gaussian elimination with partial pivoting for H dx = -g.
  std::vector<double> dx(n);
  for (std::size_t k = 0; k < n; ++k) dx[k] = -g[k];
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row)
      if (std::fabs(h[row * n + col]) > std::fabs(h[pivot * n + col])) pivot = row;
    if (!(std::fabs(h[pivot * n + col]) > 0)) return false;
    if (pivot != col) {
      for (std::size_t k = 0; k < n; ++k) std::swap(h[col * n + k], h[pivot * n + k]);
      std::swap(dx[col], dx[pivot]);
    }
    for (std::size_t row = col + 1; row < n; ++row) {
      const double f = h[row * n + col] / h[col * n + col];
      for (std::size_t k = col; k < n; ++k) h[row * n + k] -= f * h[col * n + k];
      dx[row] -= f * dx[col];
    }
  }
  for (std::size_t col = n; col-- > 0;) {
    for (std::size_t k = col + 1; k < n; ++k) dx[col] -= h[col * n + k] * dx[k];
    dx[col] /= h[col * n + col];
  }
  std::vector<double> next(n);
  for (double scale = 1; scale > 1e-3; scale /= 2) {
    for (std::size_t k = 0; k < n; ++k) {
      const double alpha = std::max(2 * std::sqrt(w[k]) + scale * dx[k], 1e-3 * std::sqrt(w[k]));
      next[k] = 2 * std::log(alpha / 2);
    }
    if (LnPhi(next, lnPhiShifted) && Distance(next, lnPhiShifted) < tm) {
      lnW = next;
      return true;
    }
  }
  return false;
}

}  // namespace

GergPhaseCheck CheckGergPhase(const GergMixture& mixture, double pressure, double temperature, double molarDensity) {
  GergPhaseCheck check;
  if (!(molarDensity > 0) || !mixture.Usable()) return check;
  StabilityTest test(mixture, pressure, temperature, molarDensity);
  check.tangentPlaneDistance = test.Run(check.iterations);
  check.identificationParameter = GergPhaseIdentificationParameter(mixture, temperature, molarDensity);
  if (check.tangentPlaneDistance < 0)
    check.phase = GergPhase::kTwoPhase;
  else if (check.identificationParameter > 1 && temperature < mixture.ReducingTemperature())
    check.phase = GergPhase::kLiquidLike;
  else
    check.phase = GergPhase::kGas;
  return check;
}

}  // namespace ventaro
