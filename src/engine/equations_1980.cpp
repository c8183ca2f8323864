/*
 * Evaluates the 1980 equations for C and epsilon. Where terms are kept, At compares its input with
 * the stored key, recomputes that input's terms on a change and then combines them with the rest.
 * A kept term may therefore depend only on the input whose key guards it and on values fixed at
 * construction. The expansion equations answer -1 for states they refuse.
 */
#include "engine/equations_1980.h"

#include <cmath>

namespace ventaro {

using equation_detail::F;

double StolzEquation::At(double beta, double reD) {
  if (!(beta == beta_)) {
    beta_ = beta;
    const double b4 = beta * beta * beta * beta;
    const double b8 = b4 * b4;
    head_ = F(0.5959f) + F(0.0312f) * std::pow(beta, F(2.1f)) - F(0.184f) * b8;
    reynoldsNumerator_ = F(91.71f) * std::pow(beta, F(2.5f));
    upstream_ = taps_.t1 * b4 / (1 - b4);
    downstream_ = taps_.t2 * beta * beta * beta;
  }
  if (!(reD == reD_)) {
    reD_ = reD;
    reynoldsPower_ = std::pow(reD, F(0.75f));
  }
  return head_ + reynoldsNumerator_ / reynoldsPower_ + upstream_ - downstream_;
}

double Isa1932Nozzle1980::At(double beta, double reD) {
  if (!(beta == beta_)) {
    beta_ = beta;
    head_ = F(0.99f) - F(0.2262f) * std::pow(beta, F(4.1f));
    bracket_ = F(1708.0f) - F(8936.0f) * beta + F(19779.0f) * std::pow(beta, F(4.7f));
  }
  if (!(reD == reD_)) {
    reD_ = reD;
    reynoldsPower_ = std::pow(reD, F(1.15f));
  }
  return head_ + bracket_ / reynoldsPower_;
}

double LongRadiusNozzleEquation::At(double beta, double reD) const {
  return F(0.9965f) - F(6.53f) * std::sqrt(beta / reD);
}

// ReD is unused but keeps the signature that the evaluator's visit calls.
double VenturiNozzleEquation::At(double beta, double) {
  if (!(beta == beta_)) {
    beta_ = beta;
    c_ = F(0.9858f) - F(0.196f) * std::pow(beta, F(4.5f));
  }
  return c_;
}

double OrificeExpansion1980::At(double beta, double dp) const {
  if (!(p1 * kappa > 0)) return -1;
  const double b4 = beta * beta * beta * beta;
  // With beta 0.5, kappa 1.4 and dp a tenth of p1: 1 - 0.431875 x 0.1 / 1.4 = 0.969.
  return 1 - (F(0.41f) + F(0.35f) * b4) * dp / (p1 * kappa);
}

ThermodynamicExpansion::ThermodynamicExpansion(double p1, double kappa)
    : p1_(p1),
      kappa_(kappa),
      defined_(p1 > 0 && kappa > 1),
      twoOverKappa_(2 / kappa),
      exponent_((kappa - 1) / kappa),
      kappaLess1_(kappa - 1) {}

double ThermodynamicExpansion::At(double beta, double dp) {
  // Comes before the other checks, so dp 0 gives 1 even for a kappa of 1; it also keeps tau = 1
  // from making k_ 0 / 0.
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
  // Depends on both beta and dp, so it is formed at each call instead of being kept under one key.
  const double b = oneLessB4_ / (1 - b4_ * tau2k_);
  return std::sqrt(a_ * b * k_);
}

}  // namespace ventaro
