// Air correlations, humid air and the gas density relations.
#include "fluids/air_gas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fluids/numeric_guard.h"
#include "fluids/water_steam.h"

namespace ventaro {

using fluids_detail::FiniteOr;
using fluids_detail::HalfRelativeChange;
using fluids_detail::kCelsiusOffset;
using fluids_detail::kCriticalPressure;
using fluids_detail::kCriticalTemperature;
using fluids_detail::StoredFloat;

namespace {

constexpr double kMolarMassRatio = 0.6221f;      // water / air
constexpr double kWaterMolecularMass = 18.016f;  // kg/kmol
constexpr double kDryAirMolecularMass = 28.96f;  // kg/kmol
constexpr double kMolarVolume = 22.414f;         // m3/kmol at 0 deg C and 101325 Pa
constexpr double kCorrelationPressure = 5E6f;    // Pa

double Absolute(double celsius) { return celsius + kCelsiusOffset; }

// The sublimation equation: ln(p / pt) = sum of a_i theta^(b_i - 1), theta = T / Tt.
constexpr double kTriplePointTemperature = 273.16;  // K
constexpr double kTriplePointPressure = 611.657;    // Pa
constexpr double kLowestIceTemperature = 50;        // K
constexpr double kIceA[] = {-0.212144006e2, 0.273203819e2, -0.610598130e1};
constexpr double kIceB[] = {0.333333333e-2, 0.120666667e1, 0.170333333e1};

double LogSublimationRatio(double theta) {
  double sum = 0;
  for (int k = 0; k < 3; ++k) sum += kIceA[k] * std::pow(theta, kIceB[k] - 1.0);
  return sum;
}

// Inlet density scaled from the base density with the real-gas law.
double InletFromBase(double baseDensity, double pb, double tb, double p1, double t1, double zb, double z1) {
  return baseDensity * (p1 / pb) * (Absolute(tb) / Absolute(t1)) * (zb / z1);
}

}  // namespace

float AirCompressibility(float pressure, float temperature) {
  const double t = temperature;
  return StoredFloat(1.0 + pressure * (0.01748f - 0.03767f * std::exp(-0.01735f * t)) / kCorrelationPressure);
}

float AirViscosity(float temperature) {
  const double t = temperature;
  return StoredFloat(1.744E-5f + 4.461E-8f * t - 1.482E-11f * t * t);
}

float AirIsentropicExponent(float pressure, float temperature) {
  const double t = temperature;
  const double k0 = std::min(1.41f - t / 10000.0, static_cast<double>(1.4f));
  return StoredFloat(k0 + pressure * (0.038f + 0.058f * std::exp(-0.89f * t / 100.0)) / kCorrelationPressure);
}

double SublimationPressure(double kelvin) {
  if (!(kelvin > 0)) return 0;
  return FiniteOr(kTriplePointPressure * std::exp(LogSublimationRatio(kelvin / kTriplePointTemperature)), 0);
}

double SublimationTemperature(double pressure) {
  constexpr double kLowestTheta = kLowestIceTemperature / kTriplePointTemperature;
  if (!(pressure > 0)) return kLowestIceTemperature;
  const double target = std::log(pressure / kTriplePointPressure);
  // Newton's method on ln(p / pt) in theta, started from the Clausius-Clapeyron line; the
  // logarithm rises steadily with theta, so a few steps settle it.
  double theta = std::clamp(FiniteOr(1.0 / (1.0 - target / 22.5), kLowestTheta), kLowestTheta, 2.0);
  for (int i = 0; i < 50; ++i) {
    double slope = 0;
    for (int k = 0; k < 3; ++k) slope += kIceA[k] * (kIceB[k] - 1.0) * std::pow(theta, kIceB[k] - 2.0);
    const double step = (LogSublimationRatio(theta) - target) / slope;
    if (!std::isfinite(step)) break;
    const double next = std::clamp(theta - step, kLowestTheta, 2.0);
    const bool settled = std::fabs(next - theta) <= 1e-15 * theta;
    theta = next;
    if (settled) break;
  }
  return theta * kTriplePointTemperature;
}

HumidityResult HumidityFromDewpoint(float dewpoint, float inletPressure) {
  const double vapourPressure = dewpoint >= 0
                                    ? SaturationPressureRatio(ReducedTemperature(dewpoint)) * kCriticalPressure
                                    : SublimationPressure(Absolute(dewpoint));
  const double y = vapourPressure / inletPressure;
  HumidityResult result;
  result.vapourPressure = StoredFloat(vapourPressure);
  result.humidity =
      inletPressure > 0 && y < 1.0 ? StoredFloat(y / (1.0 - y) * kMolarMassRatio) : std::numeric_limits<float>::max();
  return result;
}

DewpointResult DewpointFromHumidity(float humidity, float inletPressure) {
  const double x = humidity >= 0 ? humidity : 0.0;
  const double y = x / (x + kMolarMassRatio);
  const double vapourPressure = inletPressure * y;
  DewpointResult result;
  result.vapourPressure = StoredFloat(vapourPressure);
  // Below the water line's pressure at 0 deg C the frost point; the water line's search starts
  // at 0 deg C and never returns less. The margin keeps a humidity rounded from a dewpoint of
  // 0 deg C on the water side.
  if (vapourPressure < (1 - 1e-6) * SaturationPressureRatio(ReducedTemperature(0)) * kCriticalPressure) {
    result.dewpoint = StoredFloat(SublimationTemperature(vapourPressure) - kCelsiusOffset);
  } else {
    result.dewpoint = StoredFloat(
        SaturationTemperatureRatio(vapourPressure / kCriticalPressure) * kCriticalTemperature - kCelsiusOffset);
  }
  return result;
}

float HumidAirMolecularMass(float vapourPressure, float inletPressure) {
  const double pv = vapourPressure;
  const double p1 = inletPressure;
  return StoredFloat((pv * kWaterMolecularMass + (p1 - pv) * kDryAirMolecularMass) / p1);
}

GasDensityState GasDensities(GasDriver driver, float basePressure, float baseTemperature, float inletPressure,
                             float inletTemperature, float baseCompressibility, float inletCompressibility,
                             GasDensityState given) {
  const double zb = baseCompressibility;
  const double z1 = inletCompressibility;
  double baseDensity = 0;
  GasDensityState result;
  result.molecularMass = StoredFloat(given.molecularMass);
  result.baseDensity = StoredFloat(given.baseDensity);
  result.inletDensity = StoredFloat(given.inletDensity);
  switch (driver) {
    case GasDriver::kBaseDensity:
      baseDensity = result.baseDensity;
      result.molecularMass = StoredFloat(baseDensity * zb * kMolarVolume);
      break;
    case GasDriver::kInletDensity:
      baseDensity = result.inletDensity * (basePressure / static_cast<double>(inletPressure)) *
                    (Absolute(inletTemperature) / Absolute(baseTemperature)) * (z1 / zb);
      result.baseDensity = StoredFloat(baseDensity);
      result.molecularMass = StoredFloat(baseDensity * zb * kMolarVolume);
      return result;
    case GasDriver::kMolecularMass:
      baseDensity = result.molecularMass / (zb * kMolarVolume);
      result.baseDensity = StoredFloat(baseDensity);
      break;
  }
  result.inletDensity =
      StoredFloat(InletFromBase(baseDensity, basePressure, baseTemperature, inletPressure, inletTemperature, zb, z1));
  return result;
}

namespace {

// rho' at 10 K above and rho'' at 10 000 Pa below the inlet state, scaled from the base
// density with the compressibilities of those states.
DensityCoefficients ShiftedDensityCoefficients(double pb, double tb, double p1, double t1, double zb,
                                               double baseDensity, double inletDensity, double zHotter,
                                               double zLowerPressure) {
  const double hotter = baseDensity * (p1 / pb) * (Absolute(tb) / (Absolute(t1) + 10.0)) * (zb / zHotter);
  const double lowerPressure =
      baseDensity * ((p1 - 10000.0) / pb) * (Absolute(tb) / Absolute(t1)) * (zb / zLowerPressure);
  DensityCoefficients result;
  result.densityTemperatureCoefficient = HalfRelativeChange(hotter - inletDensity, inletDensity, 20.0);
  result.densityPressureCoefficient = HalfRelativeChange(inletDensity - lowerPressure, inletDensity, 20000.0);
  return result;
}

}  // namespace

DensityCoefficients AirDensityCoefficients(float basePressure, float baseTemperature, float inletPressure,
                                           float inletTemperature, float molecularMass) {
  const float zb = AirCompressibility(basePressure, baseTemperature);
  const float z1 = AirCompressibility(inletPressure, inletTemperature);
  GasDensityState given;
  given.molecularMass = molecularMass;
  const GasDensityState state = GasDensities(GasDriver::kMolecularMass, basePressure, baseTemperature, inletPressure,
                                             inletTemperature, zb, z1, given);
  return ShiftedDensityCoefficients(basePressure, baseTemperature, inletPressure, inletTemperature, zb,
                                    state.baseDensity, state.inletDensity,
                                    AirCompressibility(inletPressure, inletTemperature + 10.0f),
                                    AirCompressibility(inletPressure - 10000.0f, inletTemperature));
}

DensityCoefficients GasDensityCoefficients(float basePressure, float baseTemperature, float inletPressure,
                                           float inletTemperature, float baseCompressibility,
                                           float inletCompressibility, float baseDensity) {
  GasDensityState given;
  given.baseDensity = baseDensity;
  const GasDensityState state = GasDensities(GasDriver::kBaseDensity, basePressure, baseTemperature, inletPressure,
                                             inletTemperature, baseCompressibility, inletCompressibility, given);
  return ShiftedDensityCoefficients(basePressure, baseTemperature, inletPressure, inletTemperature, baseCompressibility,
                                    baseDensity, state.inletDensity, inletCompressibility, inletCompressibility);
}

}  // namespace ventaro
