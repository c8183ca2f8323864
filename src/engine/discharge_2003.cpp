#include "engine/discharge_2003.h"

#include <cmath>

namespace ventaro {

namespace {

constexpr double kInch = 0.0254;        // m
constexpr double kSmallPipe = 0.07112;  // m, 2.8 in

// A = (19000 beta / ReD)^0.8 = 0.019^0.8 beta^0.8 (1e6 / ReD)^0.8.
const double k0019Power08 = std::pow(0.019, 0.8);

}  // namespace

ReaderHarrisGallagher::ReaderHarrisGallagher(TappingLengths taps, double d)
    : d_(d), l2_(taps.l2), upstream_(0.043 + 0.080 * std::exp(-10 * taps.l1) - 0.123 * std::exp(-7 * taps.l1)) {}

// The terms of beta alone: 0.1-steps of the power come from beta^0.1.
void ReaderHarrisGallagher::SetBeta(double beta) {
  beta_ = beta;
  const double b2 = beta * beta;
  const double b4 = b2 * b2;
  const double b8 = b4 * b4;
  const double b01 = std::exp(0.1 * std::log(beta));
  const double b03 = b01 * b01 * b01;
  b07_ = b03 * b03 * b01;
  b08_ = b07_ * b01;
  b35_ = b2 * beta * std::sqrt(beta);
  double downstream = 0;
  if (l2_ != 0) {
    const double m2 = 2 * l2_ / (1 - beta);
    downstream = 0.031 * (m2 - 0.8 * std::pow(m2, 1.1)) * beta * b03;  // beta^1.3
  }
  betaPart_ = 0.5961 + 0.0261 * b2 - 0.216 * b8 - downstream;
  if (d_ < kSmallPipe) betaPart_ += 0.011 * (0.75 - beta) * (2.8 - d_ / kInch);
  tapTerm_ = upstream_ * b4 / (1 - b4);
}

// The terms of ReD alone, from x = 1e6 / ReD and x^0.1.
void ReaderHarrisGallagher::SetReynolds(double reD) {
  reD_ = reD;
  const double x = 1E6 / reD;
  const double x01 = std::exp(0.1 * std::log(x));
  x03_ = x01 * x01 * x01;
  x07_ = x03_ * x03_ * x01;
  x08_ = x07_ * x01;
}

double ReaderHarrisGallagher::At(double beta, double reD) {
  if (!(beta == beta_)) SetBeta(beta);
  if (!(reD == reD_)) SetReynolds(reD);
  const double a = k0019Power08 * b08_ * x08_;
  return betaPart_ + 0.000521 * b07_ * x07_ + (0.0188 + 0.0063 * a) * b35_ * x03_ + tapTerm_ * (1 - 0.11 * a);
}

double Isa1932Nozzle2003::At(double beta, double reD) {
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

double OrificeExpansion2003::At(double beta, double dp) {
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

double ReaderHarrisGallagherCoefficient(double beta, double reD, double d, double l1, double l2) {
  return ReaderHarrisGallagher({l1, l2}, d).At(beta, reD);
}

}  // namespace ventaro
