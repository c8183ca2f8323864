// The GERG-2008 equation of state: reduced Helmholtz energy alpha = alpha0 + alphar of
// delta = rho / rho_r(x) and tau = T_r(x) / T, with the pure-fluid parts weighted by the mole
// fractions and the binary departure functions by x_i x_j F_ij.
#include "fluids/gerg2008.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "core/number_format.h"
#include "fluids/gerg2008_tables.h"

namespace ventaro {

namespace tables = gerg_tables;

const std::array<std::string_view, kGergComponentCount> kGergFormulas = {
    "CH4",    "N2",     "CO2",     "C2H6", "C3H8", "iC4H10", "nC4H10", "iC5H12", "nC5H12", "nC6H14", "nC7H16",
    "nC8H18", "nC9H20", "nC10H22", "H2",   "O2",   "CO",     "H2O",    "H2S",    "He",     "Ar"};

const std::array<std::string_view, kGergComponentCount> kGergComponentNames = {
    "methane",    "nitrogen",  "carbon dioxide",  "ethane",    "propane",          "isobutane", "n-butane",
    "isopentane", "n-pentane", "n-hexane",        "n-heptane", "n-octane",         "n-nonane",  "n-decane",
    "hydrogen",   "oxygen",    "carbon monoxide", "water",     "hydrogen sulfide", "helium",    "argon"};

int GergComponentIndex(std::string_view formula) {
  for (int i = 0; i < kGergComponentCount; ++i)
    if (kGergFormulas[i] == formula) return i;
  return -1;
}

namespace {

std::string Number(double value) { return GeneralNumber(value, 6); }

// The largest number of terms a mixture can gather: every distinct pure-fluid term plus every
// departure term.
constexpr int kMaxTerms = 192;

constexpr double kExtendedMinTemperature = 60.0;   // K
constexpr double kExtendedMaxTemperature = 700.0;  // K
constexpr double kExtendedMaxPressure = 70e6;      // Pa

// The composition range of pipeline-quality natural gas, in which the equation has its stated
// uncertainty, from the table of AGA Report No. 8 Part 2 (2017) and ISO 20765-2 as transcribed
// in the issue that asked for it (mol %; the published table itself could not be consulted:
// one other source gives hexanes 0.1 instead of 0.15). A limit covers the sum of its
// components. Messages are kept short enough for a one-line popup.
struct CompositionLimit {
  const char* name;
  std::array<int, 5> members;  // component indices, -1 pads
  double min;
  double max;
};
constexpr CompositionLimit kNormalComposition[] = {
    {"CH4", {0, -1, -1, -1, -1}, 70.0, 100.0},  {"N2", {1, -1, -1, -1, -1}, 0.0, 20.0},
    {"CO2", {2, -1, -1, -1, -1}, 0.0, 20.0},    {"C2H6", {3, -1, -1, -1, -1}, 0.0, 10.0},
    {"C3H8", {4, -1, -1, -1, -1}, 0.0, 3.5},    {"C4H10", {5, 6, -1, -1, -1}, 0.0, 1.5},
    {"C5H12", {7, 8, -1, -1, -1}, 0.0, 0.5},    {"C6H14", {9, -1, -1, -1, -1}, 0.0, 0.15},
    {"C7H16", {10, -1, -1, -1, -1}, 0.0, 0.05}, {"C8+", {11, 12, 13, -1, -1}, 0.0, 0.05},
    {"H2", {14, -1, -1, -1, -1}, 0.0, 10.0},    {"O2", {15, -1, -1, -1, -1}, 0.0, 0.02},
    {"CO", {16, -1, -1, -1, -1}, 0.0, 3.0},     {"H2O", {17, -1, -1, -1, -1}, 0.0, 0.015},
    {"H2S", {18, -1, -1, -1, -1}, 0.0, 0.02},   {"He", {19, -1, -1, -1, -1}, 0.0, 0.5},
    {"Ar", {20, -1, -1, -1, -1}, 0.0, 0.02},
};

}  // namespace

GergCompositionCheck CheckGergComposition(const GergComposition& molPercent, double tolerance, bool normaliseAnySum) {
  GergCompositionCheck check;
  auto fail = [&](GergCompositionCheck::Error error, int component, std::string message) {
    check.error = error;
    check.component = component;
    check.message = std::move(message);
    return check;
  };
  for (int i = 0; i < kGergComponentCount; ++i) {
    const double value = molPercent[i];
    const std::string name(kGergFormulas[i]);
    if (!std::isfinite(value)) return fail(GergCompositionCheck::Error::kNotFinite, i, name + " is not a number");
    if (value < 0)
      return fail(GergCompositionCheck::Error::kNegative, i, name + " is negative (" + Number(value) + " %)");
    if (value > 0 && value < std::numeric_limits<float>::min())
      return fail(GergCompositionCheck::Error::kTooSmall, i,
                  name + " " + Number(value) + " % is below the smallest amount (" +
                      Number(std::numeric_limits<float>::min()) + " %)");
    check.sum += value;
    if (!std::isfinite(check.sum))
      return fail(GergCompositionCheck::Error::kSumOverflow, i,
                  "The composition's sum overflows at " + name + " (" + Number(value) + " %)");
  }
  if (!(check.sum > 0)) return fail(GergCompositionCheck::Error::kSumZero, -1, "The composition sums to 0 %");
  for (int i = 0; i < kGergComponentCount; ++i) check.fractions[i] = molPercent[i] / check.sum;
  const double off = std::fabs(check.sum - 100.0);
  if (off > kCompositionSumWindow && !normaliseAnySum) {
    check.error = GergCompositionCheck::Error::kFarFromHundred;
    check.message = "The composition sums to " + Number(check.sum) + " %";
  } else if (off > tolerance) {
    check.normalised = true;
    check.message = "The composition sums to " + Number(check.sum) + " %: normalised to 100 %";
  }
  return check;
}

GergMixture::GergMixture(const GergComposition& fractions) {
  for (int i = 0; i < kGergComponentCount; ++i)
    fractions_[i] = std::isfinite(fractions[i]) && fractions[i] > 0 ? fractions[i] : 0.0;
  const auto& x = fractions_;
  const auto& comp = tables::kComponentTable;
  const double idealFactor = tables::kIdealGasConstant / tables::kGasConstant;

  // Pair parameters of the reducing functions, 1 where not listed.
  double betaV[kGergComponentCount][kGergComponentCount];
  double gammaV[kGergComponentCount][kGergComponentCount];
  double betaT[kGergComponentCount][kGergComponentCount];
  double gammaT[kGergComponentCount][kGergComponentCount];
  for (auto* table : {&betaV, &gammaV, &betaT, &gammaT})
    for (auto& row : *table) std::fill(std::begin(row), std::end(row), 1.0);
  for (const auto& pair : tables::kReducingTable) {
    betaV[pair.i][pair.j] = pair.betaV;
    gammaV[pair.i][pair.j] = pair.gammaV;
    betaT[pair.i][pair.j] = pair.betaT;
    gammaT[pair.i][pair.j] = pair.gammaT;
  }

  double volume = 0, temperature = 0, pseudoVolume = 0;
  for (int i = 0; i < kGergComponentCount; ++i) {
    if (x[i] == 0) continue;
    molarMass_ += x[i] * comp[i].molarMass;
    pseudoVolume += x[i] / comp[i].criticalDensity;
    volume += x[i] * x[i] / comp[i].criticalDensity;
    temperature += x[i] * x[i] * comp[i].criticalTemperature;
    for (int j = i + 1; j < kGergComponentCount; ++j) {
      if (x[j] == 0) continue;
      const double xx = 2 * x[i] * x[j] * (x[i] + x[j]);
      const double rootV = std::cbrt(1 / comp[i].criticalDensity) + std::cbrt(1 / comp[j].criticalDensity);
      volume += xx * betaV[i][j] * gammaV[i][j] / (betaV[i][j] * betaV[i][j] * x[i] + x[j]) * rootV * rootV * rootV / 8;
      temperature += xx * betaT[i][j] * gammaT[i][j] / (betaT[i][j] * betaT[i][j] * x[i] + x[j]) *
                     std::sqrt(comp[i].criticalTemperature * comp[j].criticalTemperature);
    }
  }
  reducingTemperature_ = temperature;
  reducingDensity_ = volume > 0 ? 1 / volume : 0;
  pseudoCriticalDensity_ = pseudoVolume > 0 ? 1 / pseudoVolume : 0;

  // Terms with the same exponents are summed into one, so that a state evaluates each only
  // once (most components share the short or the long set).
  auto addPower = [this](double a, int d, double t, int c) {
    for (auto& term : power_)
      if (term.d == d && term.t == t && term.c == c) {
        term.a += a;
        return;
      }
    power_.push_back({a, t, d, c});
  };
  for (int i = 0; i < kGergComponentCount; ++i) {
    if (x[i] == 0) continue;
    for (const auto& term : comp[i].residual) addPower(x[i] * term.n, term.d, term.t, term.c);
    idealN3_ += x[i] * (comp[i].n3 - 1) * idealFactor;
    for (int k = 0; k < 4; ++k)
      if (comp[i].theta[k] > 0) planck_.push_back({x[i] * comp[i].n[k] * idealFactor, comp[i].theta[k], k % 2 == 0});
  }
  for (const auto& pair : tables::kDepartureTable) {
    const double weight = pair.factor * x[pair.i] * x[pair.j];
    if (weight == 0) continue;
    for (const auto& term : pair.terms) {
      if (term.eta == 0 && term.epsilon == 0 && term.beta == 0 && term.gamma == 0) {
        addPower(weight * term.n, term.d, term.t, 0);
        continue;
      }
      // -eta (delta - epsilon)^2 - beta (delta - gamma) expanded in powers of delta; its
      // constant part goes into the coefficient.
      const double constant = term.beta * term.gamma - term.eta * term.epsilon * term.epsilon;
      gauss_.push_back(
          {weight * term.n * std::exp(constant), term.t, -term.eta, 2 * term.eta * term.epsilon - term.beta, term.d});
    }
  }
  // The tables bound the count (at most 100 distinct pure-fluid terms and 62 departure ones);
  // tables that grew beyond the buffer a state evaluates into give a mixture without states.
  if (power_.size() + gauss_.size() > static_cast<std::size_t>(kMaxTerms)) {
    usable_ = false;
    return;
  }

  for (const auto& limit : kNormalComposition) {
    double percent = 0;
    for (int member : limit.members)
      if (member >= 0) percent += 100 * x[member];
    if (percent < limit.min - 1e-9 || percent > limit.max + 1e-9)
      compositionMessages_.push_back(
          std::string("Outside AGA 8-2 pipeline range: ") + limit.name + " " + Number(percent) + " % " +
          (limit.max == 0 ? std::string("(none)") : "(" + Number(limit.min) + " to " + Number(limit.max) + " %)"));
  }
}

void GergMixture::TauPowers(double tau, double* out) const {
  const double lnTau = std::log(tau);
  for (const auto& term : power_) *out++ = term.t == 0 ? 1.0 : std::exp(term.t * lnTau);
  for (const auto& term : gauss_) *out++ = term.t == 0 ? 1.0 : std::exp(term.t * lnTau);
}

GergResidual GergMixture::ResidualAt(const double* tauPowers, double delta, bool all) const {
  double deltaPow[8];
  deltaPow[0] = 1;
  for (int k = 1; k < 8; ++k) deltaPow[k] = deltaPow[k - 1] * delta;
  double expDelta[7];
  expDelta[0] = 1;
  for (int c = 1; c < 7; ++c) expDelta[c] = std::exp(-deltaPow[c]);

  GergResidual r;
  auto add = [&r, all](double v, double t, double u, double second, double third) {
    r.d += v * u;
    r.dd += v * second;
    if (!all) return;
    r.ar += v;
    r.ddd += v * third;
    r.t += v * t;
    r.tt += v * t * (t - 1);
    r.dt += v * t * u;
    r.ddt += v * t * second;
  };
  // With D = delta d/ddelta and u = D ln(term): the second derivative is D^2 - D and the
  // third D^3 - 3 D^2 + 2 D of the term, over the term.
  for (const auto& term : power_) {
    const double v = term.a * deltaPow[term.d] * *tauPowers++ * expDelta[term.c];
    const double cDeltaC = term.c * deltaPow[term.c];
    const double u = term.d - cDeltaC;
    const double du = -term.c * cDeltaC;  // D u
    const double second = u * (u - 1) + du;
    const double third = u * u * u + 3 * u * du + term.c * du - 3 * (u * u + du) + 2 * u;
    add(v, term.t, u, second, third);
  }
  for (const auto& term : gauss_) {
    const double pDelta2 = term.p * delta * delta;
    const double qDelta = term.q * delta;
    const double v = term.a * deltaPow[term.d] * *tauPowers++ * std::exp(pDelta2 + qDelta);
    const double u = term.d + 2 * pDelta2 + qDelta;
    const double du = 4 * pDelta2 + qDelta;
    const double second = u * (u - 1) + du;
    const double third = u * u * u + 3 * u * du + 8 * pDelta2 + qDelta - 3 * (u * u + du) + 2 * u;
    add(v, term.t, u, second, third);
  }
  return r;
}

double GergMixture::IdealTauTau(double temperature) const {
  double sum = idealN3_;
  for (const auto& term : planck_) {
    const double y = term.theta / temperature;
    const double h = term.sinh ? std::sinh(y) : std::cosh(y);
    const double ratio = y / h;  // 0 when h overflows
    sum += term.a * ratio * ratio;
  }
  return -sum;
}

GergMixture::PressureResult GergMixture::PressureAt(double temperature, double molarDensity) const {
  if (!usable_) return {std::nan(""), std::nan("")};
  double tauPowers[kMaxTerms];
  TauPowers(reducingTemperature_ / temperature, tauPowers);
  const GergResidual r = ResidualAt(tauPowers, molarDensity / reducingDensity_, false);
  const double z = 1 + r.d;
  return {1000 * molarDensity * tables::kGasConstant * temperature * z, z};
}

GergResidual GergMixture::ResidualAt(double temperature, double molarDensity) const {
  if (!usable_ || !(reducingDensity_ > 0)) return {};
  double tauPowers[kMaxTerms];
  TauPowers(reducingTemperature_ / temperature, tauPowers);
  return ResidualAt(tauPowers, molarDensity / reducingDensity_, true);
}

// Newton's method on ln(rho) for ln(p). A step into a state that cannot be (p or dp/drho not
// positive: the unstable part of an isotherm) is halved back towards the last sound density.
// A start on the unstable part moves away from it by the step away: a gas start to lower, a
// liquid start to higher densities. Near the critical point the step may settle into a cycle
// just above its tolerance while the pressure is already met to rounding: that stops too.
double GergMixture::SolveRoot(const double* tauPowers, double rt, double logP, double start, double away) const {
  double lnRho = std::log(start);
  double lastGood = 0;
  bool haveGood = false;
  double step = 0;
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double rho = std::exp(lnRho);
    const GergResidual r = ResidualAt(tauPowers, rho / reducingDensity_, false);
    const double pHere = rho * rt * (1 + r.d);
    const double slope = rt * (1 + 2 * r.d + r.dd);
    if (!(pHere > 0) || !(slope > 0) || !std::isfinite(pHere)) {
      if (!haveGood) {
        lnRho += away;
        continue;
      }
      step /= 2;
      if (std::fabs(step) < 1e-14) return 0;
      lnRho = lastGood + step;
      continue;
    }
    lastGood = lnRho;
    haveGood = true;
    const double residual = logP - std::log(pHere);
    if (std::fabs(residual) <= 4e-16 * std::fabs(logP)) return rho;
    step = std::clamp(residual * pHere / (rho * slope), -1.0, 1.0);
    lnRho += step;
    if (std::fabs(step) < 1e-13) return std::exp(lnRho);
  }
  return 0;
}

// A converged density is taken only when its state is a sound single phase; a root on one of
// the loops the equation draws inside the two-phase region or below its range passes
// dp/drho > 0 but fails one of these.
bool GergMixture::SoundRoot(const double* tauPowers, double temperature, double rho, Root& out) const {
  const double rt = tables::kGasConstant * temperature;
  const GergResidual r = ResidualAt(tauPowers, rho / reducingDensity_, true);
  const double dpdrho = rt * (1 + 2 * r.d + r.dd);                    // J/mol
  const double dpdt = rho * tables::kGasConstant * (1 + r.d - r.dt);  // kPa/K
  const double d2pdtdrho = tables::kGasConstant * (1 + 2 * r.d + r.dd - 2 * r.dt - r.ddt);
  out.rho = rho;
  out.z = 1 + r.d;
  out.cv = -tables::kGasConstant * (IdealTauTau(temperature) + r.tt);  // J/(mol K)
  out.cp = out.cv + temperature * (dpdt / rho) * (dpdt / rho) / dpdrho;
  out.w2 = 1000 * out.cp / out.cv * dpdrho / molarMass_;
  out.gibbs = out.z > 0 ? r.ar + out.z - 1 - std::log(out.z) : 0;
  return out.cv > 0 && out.cp > 0 && d2pdtdrho > 0 && out.w2 > 0 && std::isfinite(out.w2) && std::isfinite(out.z) &&
         out.z > 0;
}

// The gas root from the ideal-gas density and the first liquid-like root from dense starts;
// where both are found and differ, the stable one is that of lower Gibbs energy.
GergMixture::Root GergMixture::LowestGibbsRoot(const double* tauPowers, double temperature, double pressure) const {
  const double rt = tables::kGasConstant * temperature;  // J/mol = kPa l/mol
  const double p = pressure / 1000;                      // kPa
  const double logP = std::log(p);
  Root gas, liquid;
  const double gasRoot = SolveRoot(tauPowers, rt, logP, p / rt, -0.1);
  const bool haveGas = gasRoot > 0 && SoundRoot(tauPowers, temperature, gasRoot, gas);
  bool haveLiquid = false;
  for (const double factor : {3.0, 2.5, 2.0}) {
    const double root = SolveRoot(tauPowers, rt, logP, factor * pseudoCriticalDensity_, 0.02);
    if (root > 0 && SoundRoot(tauPowers, temperature, root, liquid)) {
      haveLiquid = true;
      break;
    }
  }
  if (haveGas && haveLiquid) return liquid.gibbs < gas.gibbs ? liquid : gas;
  if (haveGas) return gas;
  if (haveLiquid) return liquid;
  return {};
}

double GergMixture::MolarDensityAt(double pressure, double temperature) const {
  if (!usable_ || !(reducingDensity_ > 0) || !(pressure > 0) || !(temperature > 0)) return 0;
  double tauPowers[kMaxTerms];
  TauPowers(reducingTemperature_ / temperature, tauPowers);
  return LowestGibbsRoot(tauPowers, temperature, pressure).rho;
}

GergState GergMixture::AtPressure(double pressure, double temperature) const {
  GergState state;
  state.molarMass = molarMass_;
  if (!usable_) {
    state.status = GergState::Status::kUnusableMixture;
    state.messages.push_back("GERG-2008: too many terms for this mixture");
    return state;
  }
  if (!std::isfinite(pressure) || !std::isfinite(temperature) || !(pressure > 0) || !(temperature > 0) ||
      !(reducingDensity_ > 0)) {
    state.status = GergState::Status::kInvalidState;
    state.messages.push_back(!(reducingDensity_ > 0) ? "No composition"
                             : !(pressure > 0) || !std::isfinite(pressure)
                                 ? "The pressure must be above 0 Pa"
                                 : "The temperature must be above 0 K (-273.15 deg C)");
    return state;
  }
  if (temperature < kExtendedMinTemperature || temperature > kExtendedMaxTemperature ||
      pressure > kExtendedMaxPressure) {
    state.status = GergState::Status::kOutOfRange;
    if (pressure > kExtendedMaxPressure)
      state.messages.push_back("Pressure " + Number(pressure / 1e6) + " MPa: beyond GERG-2008 range (up to 70 MPa)");
    else
      state.messages.push_back("Temperature " + Number(temperature) + " K: beyond GERG-2008 range (60 to 700 K)");
    return state;
  }
  if (temperature < kGergNormalMinTemperature || temperature > kGergNormalMaxTemperature)
    state.messages.push_back("Temperature " + Number(temperature) + " K: outside GERG-2008 normal range (90 to 450 K)");
  if (pressure > kGergNormalMaxPressure)
    state.messages.push_back("Pressure " + Number(pressure / 1e6) + " MPa: above GERG-2008 normal range (35 MPa)");
  state.messages.insert(state.messages.end(), compositionMessages_.begin(), compositionMessages_.end());
  state.outsideNormalRange = !state.messages.empty();

  double tauPowers[kMaxTerms];
  TauPowers(reducingTemperature_ / temperature, tauPowers);
  const Root found = LowestGibbsRoot(tauPowers, temperature, pressure);
  if (!(found.rho > 0)) {
    state.status = GergState::Status::kNoConvergence;
    state.outsideNormalRange = false;
    state.messages.assign(1, "GERG-2008: no converged single-phase density here");
    return state;
  }

  state.status = GergState::Status::kOk;
  state.molarDensity = found.rho;
  state.density = found.rho * molarMass_;
  state.compressibility = found.z;
  state.speedOfSound = std::sqrt(found.w2);
  state.isentropicExponent = found.w2 * molarMass_ / (1000 * found.z * tables::kGasConstant * temperature);
  return state;
}

}  // namespace ventaro
