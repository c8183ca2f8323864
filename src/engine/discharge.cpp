#include "engine/discharge.h"

#include <cmath>

#include "engine/device_table.h"

namespace ventaro {

namespace {

// The equations' decimal constants are 32-bit values widened to 64 bits.
constexpr double F(float c) { return static_cast<double>(c); }

double DischargeCoefficient(double beta, double pipeDiameter, double reD, DeviceKind deviceType) {
  switch (deviceType) {
    case DeviceKind::kFlangeTaps: {
      const double t1 = pipeDiameter < F(0.05862f) ? F(0.039f) : F(0.002286f) / pipeDiameter;
      return StolzCoefficient(beta, reD, t1, F(0.00085598f) / pipeDiameter);
    }
    case DeviceKind::kCornerTaps:
      return StolzCoefficient(beta, reD, 0, 0);
    case DeviceKind::kRadiusTaps:
      return StolzCoefficient(beta, reD, F(0.039f), F(0.015839f));
    case DeviceKind::kIsaNozzle:
      return F(0.99f) - F(0.2262f) * std::pow(beta, F(4.1f)) +
             (F(1708.0f) - F(8936.0f) * beta + F(19779.0f) * std::pow(beta, F(4.7f))) / std::pow(reD, F(1.15f));
    case DeviceKind::kLongRadiusNozzle:
      return F(0.9965f) - F(6.53f) * std::sqrt(beta / reD);
    case DeviceKind::kVenturiNozzle:
      return F(0.9858f) - F(0.196f) * std::pow(beta, F(4.5f));
    case DeviceKind::kVenturiA:
      return F(0.984f);
    case DeviceKind::kVenturiB:
      return F(0.995f);
    case DeviceKind::kVenturiC:
      return F(0.985f);
    default:
      return 0;
  }
}

// Epsilon, or a negative value for a state that has none.
double ExpansionFactor(FluidKind fluidType, double p1, double dp, double beta, double kappa,
                       DeviceKind deviceType) {
  if (IsLiquid(fluidType)) return 1;
  const double b4 = beta * beta * beta * beta;
  if (deviceType < DeviceKind::kIsaNozzle) {
    if (!(p1 * kappa > 0)) return -1;
    return 1 - (F(0.41f) + F(0.35f) * b4) * dp / (p1 * kappa);
  }
  if (dp <= 0) return 1;
  // The thermodynamic form needs 0 < tau < 1 and kappa > 1.
  if (!(p1 > 0) || !(dp < p1) || !(kappa > 1)) return -1;
  const double tau = (p1 - dp) / p1;
  const double tau2k = std::pow(tau, 2 / kappa);
  const double a = kappa * tau2k / (kappa - 1);
  const double b = (1 - b4) / (1 - b4 * tau2k);
  const double k = (1 - std::pow(tau, (kappa - 1) / kappa)) / (1 - tau);
  return std::sqrt(a * b * k);
}

}  // namespace

double StolzCoefficient(double beta, double reD, double t1, double t2) {
  const double b4 = beta * beta * beta * beta;
  const double b8 = b4 * b4;
  return F(0.5959f) + F(0.0312f) * std::pow(beta, F(2.1f)) - F(0.184f) * b8 +
         F(91.71f) * std::pow(beta, F(2.5f)) / std::pow(reD, F(0.75f)) + t1 * b4 / (1 - b4) -
         t2 * beta * beta * beta;
}

DischargeEvaluator::DischargeEvaluator(FluidKind fluidType, double p1, double pipeDiameter, double kappa,
                                       DeviceKind deviceType, Edition edition)
    : fluidType_(fluidType), deviceType_(deviceType), p1_(p1), d_(pipeDiameter), kappa_(kappa) {
  // 2003 changes the orifice plates and the ISA 1932 nozzle; the nozzles and
  // venturi tubes keep the thermodynamic expansibility.
  if (edition == Edition::k2003 && deviceType >= DeviceKind::kFlangeTaps && deviceType <= DeviceKind::kIsaNozzle) {
    new_.emplace(deviceType, pipeDiameter);
    newEpsilon_ = deviceType < DeviceKind::kIsaNozzle && !IsLiquid(fluidType);
  }
}

DischargeResult DischargeEvaluator::At(double beta, double dp, double reD) {
  DischargeResult r;
  r.c = new_ ? new_->Coefficient(beta, reD) : DischargeCoefficient(beta, d_, reD, deviceType_);
  r.epsilon = newEpsilon_ ? new_->OrificeExpansibility(beta, p1_, dp, kappa_)
                          : ExpansionFactor(fluidType_, p1_, dp, beta, kappa_, deviceType_);
  if (!std::isfinite(r.c)) {
    r.c = 0;
    r.valid = false;
  }
  if (!std::isfinite(r.epsilon) || r.epsilon <= 0) {
    r.epsilon = 0;
    r.valid = false;
  }
  return r;
}

DischargeResult DischargeAndExpansion(FluidKind fluidType, double p1, double dp, double beta,
                                      double pipeDiameter, double reD, double kappa, DeviceKind deviceType,
                                      Edition edition) {
  return DischargeEvaluator(fluidType, p1, pipeDiameter, kappa, deviceType, edition).At(beta, dp, reD);
}

}  // namespace ventaro
