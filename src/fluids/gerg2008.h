#pragma once
// Natural gas from its composition: the GERG-2008 equation of state (ISO 20765-2).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ventaro {

inline constexpr int kGergComponentCount = 21;

// Mole fractions (or mol %) in the equation's component order.
using GergComposition = std::array<double, kGergComponentCount>;

// Formula names in the component order: CH4 N2 CO2 C2H6 C3H8 iC4H10 nC4H10 iC5H12 nC5H12
// nC6H14 nC7H16 nC8H18 nC9H20 nC10H22 H2 O2 CO H2O H2S He Ar.
extern const std::array<std::string_view, kGergComponentCount> kGergFormulas;
// The component names (methane, nitrogen, ...), for screens and sheets.
extern const std::array<std::string_view, kGergComponentCount> kGergComponentNames;

// The index of a formula name (exact spelling), or -1.
int GergComponentIndex(std::string_view formula);

// A composition in mol % checked and turned into mole fractions. A sum within
// kCompositionSumWindow of 100 % is normalised, and said so; a sum beyond it is an error unless
// normaliseAnySum (the fractions are given either way, for a question that asks to
// normalise). A negative or non-finite amount, an amount above 0 but below the smallest
// float (a case could not hold it), a sum that overflows or a sum of zero is an error.
struct GergCompositionCheck {
  enum class Error { kNone, kNegative, kNotFinite, kTooSmall, kSumOverflow, kSumZero, kFarFromHundred };
  Error error = Error::kNone;
  int component = -1;  // the offending component of kNegative, kNotFinite, kTooSmall, kSumOverflow
  double sum = 0;      // mol %
  bool normalised = false;
  GergComposition fractions{};
  std::string message;  // the error, or the normalisation notice; empty otherwise
};
inline constexpr double kCompositionSumWindow = 1.0;  // mol %
// A sum within tolerance (in %) of 100 % is not reported as normalised (the fractions are
// still divided by the sum). The default takes typed decimals; amounts held as 32-bit values
// (a case) carry up to about 1E-4 % of rounding in their sum.
inline constexpr double kTypedCompositionTolerance = 1e-9;
inline constexpr double kStoredCompositionTolerance = 2e-4;
GergCompositionCheck CheckGergComposition(const GergComposition& molPercent,
                                          double tolerance = kTypedCompositionTolerance, bool normaliseAnySum = false);

// The properties of one state.
struct GergState {
  enum class Status {
    kOk,               // the numbers are the equation's
    kInvalidState,     // not a state the equation can take (p or T not positive, NaN)
    kOutOfRange,       // beyond the equation's extended range (60 to 700 K, 70 MPa): no numbers
    kNoConvergence,    // the density iteration did not converge: no numbers
    kUnusableMixture,  // the mixture gathers more terms than a state can evaluate: no numbers
  };
  Status status = Status::kInvalidState;
  // Set with kOk when the state or the composition lies outside the normal range of the
  // equation: the numbers are the equation's, but not to its stated uncertainty.
  bool outsideNormalRange = false;
  std::vector<std::string> messages;  // why not kOk, or where outside the normal range

  double molarMass = 0;           // kg/kmol
  double molarDensity = 0;        // mol/l
  double density = 0;             // kg/m3
  double compressibility = 0;     // Z
  double speedOfSound = 0;        // m/s
  double isentropicExponent = 0;  // kappa = w^2 M / (Z R T)
};

// The reduced residual Helmholtz energy alphar of a state and its derivatives, each times the
// powers of delta and tau of its order: d = delta dar/ddelta, dd = delta^2 d2ar/ddelta2,
// ddd = delta^3 d3ar/ddelta3, t = tau dar/dtau, tt, dt = delta tau d2ar/ddelta dtau, ddt.
struct GergResidual {
  double ar = 0, d = 0, dd = 0, ddd = 0, t = 0, tt = 0, dt = 0, ddt = 0;
};

// A composition with every term that depends on it alone worked out once; each state then
// costs only its temperature and density dependent part. Immutable after construction, so
// one mixture may serve any number of states (and threads).
class GergMixture {
 public:
  // Mole fractions summing to 1 (see CheckGergComposition); negative ones count as 0.
  explicit GergMixture(const GergComposition& fractions);

  double MolarMass() const { return molarMass_; }  // kg/kmol
  bool CompositionInNormalRange() const { return compositionMessages_.empty(); }
  // False when the mixture gathered more terms than a state evaluates; every
  // state is then kUnusableMixture and PressureAt gives NaN.
  bool Usable() const { return usable_; }

  // The state at pressure (Pa) and temperature (K): the density solved from p(T, rho).
  GergState AtPressure(double pressure, double temperature) const;
  // Pressure (Pa) and compressibility at a temperature (K) and molar density (mol/l).
  struct PressureResult {
    double pressure = 0;
    double compressibility = 0;
  };
  PressureResult PressureAt(double temperature, double molarDensity) const;
  // The molar density (mol/l) at pressure (Pa) and temperature (K) as AtPressure solves it: of
  // the gas and the liquid-like root the one of lower Gibbs energy; 0 when none converged.
  double MolarDensityAt(double pressure, double temperature) const;
  // alphar and its derivatives at a temperature (K) and molar density (mol/l).
  GergResidual ResidualAt(double temperature, double molarDensity) const;

  const GergComposition& Fractions() const { return fractions_; }
  double ReducingTemperature() const { return reducingTemperature_; }  // K
  double ReducingDensity() const { return reducingDensity_; }          // mol/l

 private:
  struct PowerTerm {  // a * delta^d * tau^t * exp(-delta^c)
    double a;
    double t;
    int d;
    int c;
  };
  struct GaussTerm {  // a * delta^d * tau^t * exp(p delta^2 + q delta)
    double a;
    double t;
    double p;
    double q;
    int d;
  };
  struct PlanckTerm {  // a (theta/T)^2 / sinh^2 or cosh^2 (theta/T)
    double a;
    double theta;
    bool sinh;
  };
  // A sound root of p(T, rho) and what its state needs.
  struct Root {
    double rho = 0;  // mol/l
    double z = 0, cv = 0, cp = 0, w2 = 0;
    double gibbs = 0;  // residual g / RT, for comparing roots at one T and p
  };
  GergResidual ResidualAt(const double* tauPowers, double delta, bool all) const;
  double SolveRoot(const double* tauPowers, double rt, double logP, double start, double away) const;
  bool SoundRoot(const double* tauPowers, double temperature, double rho, Root& out) const;
  Root LowestGibbsRoot(const double* tauPowers, double temperature, double pressure) const;
  void TauPowers(double tau, double* out) const;
  double IdealTauTau(double temperature) const;  // tau^2 d2(alpha0)/dtau2 over R

  GergComposition fractions_{};
  double molarMass_ = 0;
  double reducingTemperature_ = 0;  // K
  double reducingDensity_ = 0;      // mol/l
  double pseudoCriticalDensity_ = 0;
  double idealN3_ = 0;
  std::vector<PowerTerm> power_;
  std::vector<GaussTerm> gauss_;
  std::vector<PlanckTerm> planck_;
  std::vector<std::string> compositionMessages_;
  bool usable_ = true;
};

// Normal range of the equation: 90 to 450 K, pressures up to 35 MPa.
inline constexpr double kGergNormalMinTemperature = 90.0;   // K
inline constexpr double kGergNormalMaxTemperature = 450.0;  // K
inline constexpr double kGergNormalMaxPressure = 35e6;      // Pa

}  // namespace ventaro
