#include "engine/loss_uncertainty.h"

#include <cfloat>
#include <cmath>

#include "core/finite.h"
#include "engine/device_row.h"

namespace ventaro {

namespace {

struct Material {
  float a0, a1, a2, limit;
};

// Mean linear expansion from 20 deg C, (a0 + a1 t + a2 t^2) x 1E-7 per K.
constexpr Material kMaterials[] = {
    {99, .13f, -.0001f, 500},  // carbon steel
    {99, .13f, -.0001f, 500},  // CrMo steel
    {165, .035f, 0, 500},      // 304 SS
    {165, .035f, 0, 500},      // 316 SS
    {107, .046f, 0, 500},      // Hastelloy C
    {88, 0, 0, 100},           // titanium
    {65, 0, 0, 100},           // tantalum
};

// A non-negative root, clamped before the narrowing (an out-of-range
// double-to-float conversion is undefined).
float RootOf(double sum) {
  const double r = std::sqrt(sum);
  if (!(r <= FLT_MAX)) return std::isnan(r) ? 0.0f : FLT_MAX;
  return static_cast<float>(r);
}

}  // namespace

ThermalExpansion ThermalExpansionFactor(std::int16_t material, float t) {
  ThermalExpansion r;
  if (material < 1 || material > 7) return r;
  const Material& m = kMaterials[material - 1];
  r.temperatureLimit = m.limit;
  r.factor = Finite(1 + (m.a0 + m.a1 * t + m.a2 * t * t) * (t - 20) * 1E-7f);
  return r;
}

PressureLossResult PressureLoss(DeviceKind deviceType, float flowCoefficient, float beta, float dp,
                                float inletDensity, float velocity) {
  PressureLossResult r;
  if (const DeviceRow* row = FindDeviceRow(deviceType)) r.loss = row->pressureLoss(flowCoefficient, beta, dp);
  // Without a flow there is no loss coefficient; 0 says so.
  if (inletDensity > 0 && velocity > 0) r.lossCoefficient = Finite(2 * r.loss / (inletDensity * (velocity * velocity)));
  return r;
}

CoefficientUncertainty CoefficientUncertainties(float beta, float inletPressure, float dp, float reD,
                                                DeviceKind deviceType) {
  CoefficientUncertainty u;
  const DeviceRow* row = FindDeviceRow(deviceType);
  if (!row) return u;
  // Without an inlet pressure dp/p1 is undefined; its terms are left at 0.
  const float ratio = inletPressure > 0 ? Finite(dp / inletPressure) : 0.0f;
  const EditionColumns& e = row->In(Edition::k1980);
  u.c = Finite(e.coefficientUncertainty(beta, reD, 0));
  u.epsilon = Finite(e.expansionUncertainty(beta, ratio, 0));
  return u;
}

float FlowUncertainty(float sC, float sEps, float beta, float pipeDiameterSdev, float boreSdev, float sDp,
                      float sRho) {
  const float b4 = beta * beta * beta * beta;
  const float rest = 1 - b4;
  // A beta of 1 or more has no bore terms; its uncertainty is unbounded.
  if (!(rest > 0)) return FLT_MAX;
  const float pipe = 2 * b4 / rest * pipeDiameterSdev;
  const float bore = 2 / rest * boreSdev;
  const float dpTerm = sDp / 2;
  const float rhoTerm = sRho / 2;
  const double sum = double(sC) * sC + double(sEps) * sEps + double(pipe) * pipe + double(bore) * bore +
                     double(dpTerm) * dpTerm + double(rhoTerm) * rhoTerm;
  return RootOf(sum);
}

float DensityDeviation(float inletPressureSdev, float inletTemperatureSdev, float inletTemperature,
                       float baseDensitySdev) {
  const float kelvin = inletTemperature + 273.15f;
  // No temperature term at or below absolute zero, where it has no meaning.
  const float t = kelvin > 0 ? Finite(100 * inletTemperatureSdev / kelvin) : 0.0f;
  const double sum = double(inletPressureSdev) * inletPressureSdev + double(t) * t +
                     double(baseDensitySdev) * baseDensitySdev;
  return RootOf(sum);
}

}  // namespace ventaro
