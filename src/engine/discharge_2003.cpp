#include "engine/discharge_2003.h"

#include <cmath>
#include <limits>

#include "engine/device_table.h"

namespace ventaro {

namespace {

constexpr double kInch = 0.0254;         // m
constexpr double kSmallPipe = 0.07112;   // m, 2.8 in
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// D and D/2 tappings.
constexpr double kRadiusL1 = 1.0;
constexpr double kRadiusL2 = 0.47;

// A = (19000 beta / ReD)^0.8 = 0.019^0.8 beta^0.8 (1e6 / ReD)^0.8.
const double k0019Power08 = std::pow(0.019, 0.8);

double TappingL1(DeviceKind type, double d) {
  return type == DeviceKind::kFlangeTaps ? kInch / d : type == DeviceKind::kRadiusTaps ? kRadiusL1 : 0;
}
double TappingL2(DeviceKind type, double d) {
  return type == DeviceKind::kFlangeTaps ? kInch / d : type == DeviceKind::kRadiusTaps ? kRadiusL2 : 0;
}

}  // namespace

Discharge2003::Discharge2003(DeviceKind deviceType, double d)
    : Discharge2003(TappingL1(deviceType, d), TappingL2(deviceType, d), d) {
  nozzle_ = deviceType == DeviceKind::kIsaNozzle;
}

Discharge2003::Discharge2003(double l1, double l2, double d)
    : d_(d), l1_(l1), l2_(l2), beta_(kNaN), reD_(kNaN), dpKey_(kNaN), p1Key_(kNaN), kappaKey_(kNaN) {
  upstream_ = 0.043 + 0.080 * std::exp(-10 * l1) - 0.123 * std::exp(-7 * l1);
}

// The terms of beta alone: 0.1-steps of the power come from beta^0.1.
void Discharge2003::SetBeta(double beta) {
  beta_ = beta;
  const double b2 = beta * beta;
  b4_ = b2 * b2;
  b8_ = b4_ * b4_;
  if (nozzle_) {
    // 0.2262 beta^4.1 and 0.0033 beta^4.15 of the ISA 1932 nozzle.
    betaPart_ = 0.9900 - 0.2262 * std::pow(beta, 4.1);
    tapTerm_ = 0.00175 * b2 - 0.0033 * std::pow(beta, 4.15);
    return;
  }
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
  betaPart_ = 0.5961 + 0.0261 * b2 - 0.216 * b8_ - downstream;
  if (d_ < kSmallPipe) betaPart_ += 0.011 * (0.75 - beta) * (2.8 - d_ / kInch);
  tapTerm_ = upstream_ * b4_ / (1 - b4_);
}

// The terms of ReD alone, from x = 1e6 / ReD and x^0.1.
void Discharge2003::SetReynolds(double reD) {
  reD_ = reD;
  const double x = 1E6 / reD;
  if (nozzle_) {
    x115_ = std::pow(x, 1.15);
    return;
  }
  const double x01 = std::exp(0.1 * std::log(x));
  x03_ = x01 * x01 * x01;
  x07_ = x03_ * x03_ * x01;
  x08_ = x07_ * x01;
}

double Discharge2003::Coefficient(double beta, double reD) {
  // A NaN key never equals itself, so the first call sets every part.
  if (!(beta == beta_)) SetBeta(beta);
  if (!(reD == reD_)) SetReynolds(reD);
  if (nozzle_) return betaPart_ - tapTerm_ * x115_;
  const double a = k0019Power08 * b08_ * x08_;
  return betaPart_ + 0.000521 * b07_ * x07_ + (0.0188 + 0.0063 * a) * b35_ * x03_ + tapTerm_ * (1 - 0.11 * a);
}

double Discharge2003::OrificeExpansibility(double beta, double p1, double dp, double kappa) {
  if (!(p1 > 0) || !(kappa > 0) || !(dp < p1)) return -1;
  if (!(beta == beta_)) SetBeta(beta);
  if (!(dp == dpKey_ && p1 == p1Key_ && kappa == kappaKey_)) {
    dpKey_ = dp;
    p1Key_ = p1;
    kappaKey_ = kappa;
    tauPower_ = std::pow(1 - dp / p1, 1 / kappa);
  }
  return 1 - (0.351 + 0.256 * b4_ + 0.93 * b8_) * (1 - tauPower_);
}

double ReaderHarrisGallagherCoefficient(double beta, double reD, double d, double l1, double l2) {
  return Discharge2003(l1, l2, d).Coefficient(beta, reD);
}

}  // namespace ventaro
