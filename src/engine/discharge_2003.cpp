#include "engine/discharge_2003.h"

#include <cmath>

namespace ventaro {

namespace {

constexpr double kInch = 0.0254;        // m
constexpr double kSmallPipe = 0.07112;  // m, 2.8 in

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

double ReaderHarrisGallagherCoefficient(double beta, double reD, double d, double l1, double l2) {
  return ReaderHarrisGallagher({l1, l2}, d).At(beta, reD);
}

}  // namespace ventaro
