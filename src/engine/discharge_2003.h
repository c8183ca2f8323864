#pragma once
// The equations of ISO 5167:2003 that differ from the 1980 ones: C of the
// orifice plates (Reader-Harris/Gallagher) and of the ISA 1932 nozzle, and
// the orifice expansibility. 64-bit throughout; the constants are the
// standard's decimals as written. As the 1980 equations do, each keeps the
// terms of one input alone over the steps of a solve.
#include <cmath>
#include <cstdint>
#include <limits>

namespace ventaro {

namespace equation_detail {
// A = (19000 beta / ReD)^0.8 = 0.019^0.8 beta^0.8 (1e6 / ReD)^0.8.
inline const double k0019Power08 = std::pow(0.019, 0.8);
}  // namespace equation_detail

// The tapping lengths L1 and L2' relative to D.
struct TappingLengths {
  double l1 = 0, l2 = 0;
};

class ReaderHarrisGallagher {
 public:
  ReaderHarrisGallagher(TappingLengths taps, double pipeDiameter);
  double At(double beta, double reD);

 private:
  void SetBeta(double beta);
  void SetReynolds(double reD);

  double d_, l2_;
  double upstream_;  // 0.043 + 0.080 exp(-10 L1) - 0.123 exp(-7 L1)
  // A NaN key never equals itself, so the first call sets every term.
  double beta_ = std::numeric_limits<double>::quiet_NaN(), reD_ = std::numeric_limits<double>::quiet_NaN();
  double betaPart_ = 0, b35_ = 0, b07_ = 0, b08_ = 0, tapTerm_ = 0;
  double x03_ = 0, x07_ = 0, x08_ = 0;
};

class Isa1932Nozzle2003 {
 public:
  double At(double beta, double reD);

 private:
  double beta_ = std::numeric_limits<double>::quiet_NaN(), reD_ = std::numeric_limits<double>::quiet_NaN();
  double betaPart_ = 0, tapTerm_ = 0, x115_ = 0;
};

// 1 - (0.351 + 0.256 b^4 + 0.93 b^8) (1 - tau^(1/kappa)); a negative value
// for a state that has none (dp >= p1, p1 or kappa not above 0).
class OrificeExpansion2003 {
 public:
  OrificeExpansion2003(double p1, double kappa) : p1_(p1), kappa_(kappa) {}
  double At(double beta, double dp);

 private:
  double p1_, kappa_;
  double beta_ = std::numeric_limits<double>::quiet_NaN(), dp_ = std::numeric_limits<double>::quiet_NaN();
  double betaPart_ = 0, tauPower_ = 0;
};

// C by the Reader-Harris/Gallagher equation with the tapping lengths L1 and
// L2' and the small-pipe term below D = 0.07112 m.
double ReaderHarrisGallagherCoefficient(double beta, double reD, double pipeDiameter, double l1, double l2);

// Inline, as the 1980 equations are: the steps of a solve call these.

inline double ReaderHarrisGallagher::At(double beta, double reD) {
  if (!(beta == beta_)) SetBeta(beta);
  if (!(reD == reD_)) SetReynolds(reD);
  const double a = equation_detail::k0019Power08 * b08_ * x08_;
  return betaPart_ + 0.000521 * b07_ * x07_ + (0.0188 + 0.0063 * a) * b35_ * x03_ + tapTerm_ * (1 - 0.11 * a);
}

inline double Isa1932Nozzle2003::At(double beta, double reD) {
  if (!(beta == beta_)) {
    beta_ = beta;
    // 0.2262 beta^4.1 and 0.0033 beta^4.15.
    betaPart_ = 0.9900 - 0.2262 * std::pow(beta, 4.1);
    tapTerm_ = 0.00175 * (beta * beta) - 0.0033 * std::pow(beta, 4.15);
  }
  if (!(reD == reD_)) {
    reD_ = reD;
    x115_ = std::pow(1E6 / reD, 1.15);
  }
  return betaPart_ - tapTerm_ * x115_;
}

inline double OrificeExpansion2003::At(double beta, double dp) {
  if (!(p1_ > 0) || !(kappa_ > 0) || !(dp < p1_)) return -1;
  if (!(beta == beta_)) {
    beta_ = beta;
    const double b2 = beta * beta;
    const double b4 = b2 * b2;
    const double b8 = b4 * b4;
    betaPart_ = 0.351 + 0.256 * b4 + 0.93 * b8;
  }
  if (!(dp == dp_)) {
    dp_ = dp;
    tauPower_ = std::pow(1 - dp / p1_, 1 / kappa_);
  }
  return 1 - betaPart_ * (1 - tauPower_);
}

}  // namespace ventaro
