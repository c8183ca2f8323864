#pragma once
// The discharge-coefficient and expansion-factor equations of ISO 5167:1980,
// each as a small object for the steps of one solve: a solve holds two of
// beta, ReD and dp from step to step (Flow: beta and dp, Diff: beta and ReD,
// Beta: ReD and dp), so the terms of one input alone are kept until that
// input changes. Every result is the same bit for bit as the equation
// evaluated afresh: the kept terms are the same subexpressions, combined in
// the same order.
#include <limits>

namespace ventaro {

namespace equation_detail {
inline constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
// The equations' decimal constants are 32-bit values widened to 64 bits.
constexpr double F(float c) { return static_cast<double>(c); }
}  // namespace equation_detail

// The tap terms T1 and T2 of the Stolz equation.
struct StolzTapTerms {
  double t1 = 0, t2 = 0;
};

// Stolz: 0.5959 + 0.0312 b^2.1 - 0.184 b^8 + 91.71 b^2.5 / ReD^0.75
//        + T1 b^4 / (1 - b^4) - T2 b^3.
class StolzEquation {
 public:
  explicit StolzEquation(StolzTapTerms taps) : taps_(taps) {}
  double At(double beta, double reD);

 private:
  StolzTapTerms taps_;
  // A NaN key never equals itself, so the first call sets every term.
  double beta_ = equation_detail::kUnset, reD_ = equation_detail::kUnset;
  double head_ = 0, reynoldsNumerator_ = 0, upstream_ = 0, downstream_ = 0;
  double reynoldsPower_ = 0;
};

// ISA 1932 nozzle: 0.99 - 0.2262 b^4.1 + (1708 - 8936 b + 19779 b^4.7) / ReD^1.15.
class Isa1932Nozzle1980 {
 public:
  double At(double beta, double reD);

 private:
  double beta_ = equation_detail::kUnset, reD_ = equation_detail::kUnset;
  double head_ = 0, bracket_ = 0, reynoldsPower_ = 0;
};

// Long radius nozzle: 0.9965 - 6.53 sqrt(b / ReD); nothing worth keeping.
struct LongRadiusNozzleEquation {
  double At(double beta, double reD) const;
};

// Venturi nozzle: 0.9858 - 0.196 b^4.5.
class VenturiNozzleEquation {
 public:
  double At(double beta, double reD);

 private:
  double beta_ = equation_detail::kUnset;
  double c_ = 0;
};

// The classical venturi tubes: a fixed C.
struct FixedCoefficient {
  double c = 0;
  double At(double, double) const { return c; }
};

// Orifice plates: 1 - (0.41 + 0.35 b^4) dp / (p1 kappa); a negative value
// for a state that has none (p1 kappa not above 0).
struct OrificeExpansion1980 {
  double p1 = 0, kappa = 0;
  double At(double beta, double dp) const;
};

// Nozzles and venturi tubes, the thermodynamic form with tau = (p1 - dp) / p1:
// sqrt(kappa tau^(2/kappa) / (kappa - 1) x (1 - b^4) / (1 - b^4 tau^(2/kappa))
//      x (1 - tau^((kappa - 1)/kappa)) / (1 - tau)).
// 1 for dp <= 0; a negative value for a state that has none (dp >= p1,
// p1 not above 0, kappa not above 1). The powers of tau are kept while dp
// stays (Flow and Beta); Diff moves dp at every step.
class ThermodynamicExpansion {
 public:
  ThermodynamicExpansion(double p1, double kappa);
  double At(double beta, double dp);

 private:
  double p1_, kappa_;
  bool defined_;  // p1 > 0 and kappa > 1
  double twoOverKappa_, exponent_, kappaLess1_;  // 2/kappa, (kappa - 1)/kappa, kappa - 1
  double beta_ = equation_detail::kUnset, dp_ = equation_detail::kUnset;
  double b4_ = 0, oneLessB4_ = 0;
  double tau2k_ = 0, a_ = 0, k_ = 0;
};

}  // namespace ventaro
