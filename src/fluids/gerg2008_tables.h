#pragma once
// The published constants of the GERG-2008 equation of state, laid out for gerg2008.cpp.
#include <array>
#include <span>

namespace ventaro::gerg_tables {

inline constexpr int kComponents = 21;

// One term n * delta^d * tau^t * exp(-delta^c) of a pure-fluid residual part (c = 0: no
// exponential).
struct PureTerm {
  double n;
  int d;
  double t;
  int c;
};

// One term n * delta^d * tau^t * exp(-eta (delta - epsilon)^2 - beta (delta - gamma)) of a
// departure function (all four zero: a plain polynomial term).
struct DepartureTerm {
  double n;
  int d;
  double t;
  double eta;
  double epsilon;
  double beta;
  double gamma;
};

struct Component {
  double molarMass;            // g/mol
  double criticalDensity;      // mol/l
  double criticalTemperature;  // K
  // Ideal-gas isobaric heat capacity: c_p0 / R* = n3 + sum of the Planck-Einstein terms
  // n_k (theta_k / T)^2 / sinh^2 (k = 0, 2) or / cosh^2 (k = 1, 3); theta 0 = no term.
  double n3;
  std::array<double, 4> n;
  std::array<double, 4> theta;  // K
  std::span<const PureTerm> residual;
};

// Reducing-function parameters of a binary pair i < j (component indices); pairs not listed
// have all four equal to 1.
struct BinaryReducing {
  int i;
  int j;
  double betaV;
  double gammaV;
  double betaT;
  double gammaT;
};

// A binary pair with a departure function, weighted by its factor F.
struct BinaryDeparture {
  int i;
  int j;
  double factor;
  std::span<const DepartureTerm> terms;
};

extern const std::array<Component, kComponents> kComponentTable;
extern const std::span<const BinaryReducing> kReducingTable;
extern const std::span<const BinaryDeparture> kDepartureTable;

// Molar gas constant of the equation, and the one its ideal-gas heat capacities were fitted
// with (the ideal part carries the factor R* / R).
inline constexpr double kGasConstant = 8.314472;      // J/(mol K)
inline constexpr double kIdealGasConstant = 8.31451;  // J/(mol K)

}  // namespace ventaro::gerg_tables
