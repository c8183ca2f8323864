#pragma once
// The discharge-coefficient and expansion-factor equations of ISO 5167:1980,
// each as a small object for the steps of one solve: a solve holds two of
// beta, ReD and dp from step to step (Flow: beta and dp, Diff: beta and ReD,
// Beta: ReD and dp), so the terms of one input alone are kept until that
// input changes. Every result is the same bit for bit as the equation
// evaluated afresh: the kept terms are the same subexpressions, combined in
// the same order.
#include <cmath>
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

// The steps of a solve call these; they are inline so that no call stands
// between the equations and the solver beyond the powers.

inline ThermodynamicExpansion::ThermodynamicExpansion(double p1, double kappa)
    : p1_(p1),
      kappa_(kappa),
      defined_(p1 > 0 && kappa > 1),
      twoOverKappa_(2 / kappa),
      exponent_((kappa - 1) / kappa),
      kappaLess1_(kappa - 1) {}

inline double StolzEquation::At(double beta, double reD) {
  if (!(beta == beta_)) {
    beta_ = beta;
    const double b4 = beta * beta * beta * beta;
    const double b8 = b4 * b4;
    head_ = equation_detail::F(0.5959f) + equation_detail::F(0.0312f) * std::pow(beta, equation_detail::F(2.1f)) - equation_detail::F(0.184f) * b8;
    reynoldsNumerator_ = equation_detail::F(91.71f) * std::pow(beta, equation_detail::F(2.5f));
    upstream_ = taps_.t1 * b4 / (1 - b4);
    downstream_ = taps_.t2 * beta * beta * beta;
  }
  if (!(reD == reD_)) {
    reD_ = reD;
    reynoldsPower_ = std::pow(reD, equation_detail::F(0.75f));
  }
  return head_ + reynoldsNumerator_ / reynoldsPower_ + upstream_ - downstream_;
}

inline double Isa1932Nozzle1980::At(double beta, double reD) {
  if (!(beta == beta_)) {
    beta_ = beta;
    head_ = equation_detail::F(0.99f) - equation_detail::F(0.2262f) * std::pow(beta, equation_detail::F(4.1f));
    bracket_ = equation_detail::F(1708.0f) - equation_detail::F(8936.0f) * beta + equation_detail::F(19779.0f) * std::pow(beta, equation_detail::F(4.7f));
  }
  if (!(reD == reD_)) {
    reD_ = reD;
    reynoldsPower_ = std::pow(reD, equation_detail::F(1.15f));
  }
  return head_ + bracket_ / reynoldsPower_;
}

inline double LongRadiusNozzleEquation::At(double beta, double reD) const {
  return equation_detail::F(0.9965f) - equation_detail::F(6.53f) * std::sqrt(beta / reD);
}

inline double VenturiNozzleEquation::At(double beta, double) {
  if (!(beta == beta_)) {
    beta_ = beta;
    c_ = equation_detail::F(0.9858f) - equation_detail::F(0.196f) * std::pow(beta, equation_detail::F(4.5f));
  }
  return c_;
}

inline double OrificeExpansion1980::At(double beta, double dp) const {
  if (!(p1 * kappa > 0)) return -1;
  const double b4 = beta * beta * beta * beta;
  return 1 - (equation_detail::F(0.41f) + equation_detail::F(0.35f) * b4) * dp / (p1 * kappa);
}

inline double ThermodynamicExpansion::At(double beta, double dp) {
  if (dp <= 0) return 1;
  // The form needs 0 < tau < 1 and kappa > 1.
  if (!defined_ || !(dp < p1_)) return -1;
  if (!(beta == beta_)) {
    beta_ = beta;
    b4_ = beta * beta * beta * beta;
    oneLessB4_ = 1 - b4_;
  }
  if (!(dp == dp_)) {
    dp_ = dp;
    const double tau = (p1_ - dp) / p1_;
    tau2k_ = std::pow(tau, twoOverKappa_);
    a_ = kappa_ * tau2k_ / kappaLess1_;
    k_ = (1 - std::pow(tau, exponent_)) / (1 - tau);
  }
  const double b = oneLessB4_ / (1 - b4_ * tau2k_);
  return std::sqrt(a_ * b * k_);
}

}  // namespace ventaro
