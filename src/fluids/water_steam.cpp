// Water and steam properties around the IFC-67 equations: reduced variables, densities, the
// stepping-search inverses, the steam isentropic exponent and the range corrections.
#include "fluids/water_steam.h"

#include <cmath>

#include "fluids/numeric_guard.h"

namespace ventaro {

using fluids_detail::HalfRelativeChange;
using fluids_detail::kCelsiusOffset;
using fluids_detail::kCriticalPressure;
using fluids_detail::kCriticalTemperature;
using fluids_detail::kCriticalVolume;
using fluids_detail::StoredFloat;

namespace {

// Nothing of interest lies above this reduced temperature (about 2300 deg C); it bounds the
// upward stepping for targets the forward function never reaches.
constexpr double kSearchCeiling = 4.0;
// A backstop only: from 0 deg C, steps of 0.15 reach the ceiling in 24, and 24 halvings bring
// either starting step below 1E-8.
constexpr int kSearchStepLimit = 4096;

// Selects how far below the last accepted point the search result is placed.
enum class SearchResult { kSaturation, kBoundary };

double SteppingSearch(double (*forward)(double), double target, double theta0, double step0, SearchResult rule) {
  double theta = theta0;
  double step = step0;
  for (int i = 0; i < kSearchStepLimit; ++i) {
    theta += step;
    if (theta <= kSearchCeiling && target > forward(theta)) continue;
    theta -= step;
    step /= 2.0;
    if (!(step > 1E-8)) break;
  }
  return rule == SearchResult::kSaturation ? theta - step / 2.0 : theta - step;
}

// Passes the out-of-range mark on as density 0 instead of dividing by it. For a valid volume, chi
// = 0.3155 gives about 1000 kg/m3.
float DensityFromVolume(double chi) {
  if (chi == 0.0) return 0.0f;
  return StoredFloat(1.0 / (chi * kCriticalVolume));
}

float CelsiusFromRatio(double theta) { return StoredFloat(theta * kCriticalTemperature - kCelsiusOffset); }

}  // namespace

double ReducedPressure(float pressure) { return pressure / kCriticalPressure; }

double ReducedTemperature(float temperature) { return (temperature + kCelsiusOffset) / kCriticalTemperature; }

float WaterDensity(float pressure, float temperature) {
  return DensityFromVolume(Ifc67VolumeSubregion1(ReducedPressure(pressure), ReducedTemperature(temperature)));
}

float SteamDensity(float pressure, float temperature) {
  return DensityFromVolume(Ifc67VolumeSubregion2(ReducedPressure(pressure), ReducedTemperature(temperature)));
}

double SaturationTemperatureRatio(double pr) {
  return SteppingSearch(SaturationPressureRatio, pr, 0.42198368906974792, 0.15f, SearchResult::kSaturation);
}

double BoundaryTemperatureRatio(double pr) {
  return SteppingSearch(BoundaryPressureRatio, pr, 0.74773961305618286, 0.1f, SearchResult::kBoundary);
}

float SaturationPressure(float temperature) {
  return static_cast<float>(SaturationPressureRatio(ReducedTemperature(temperature)) * kCriticalPressure);
}

float SaturationTemperature(float pressure) {
  return CelsiusFromRatio(SaturationTemperatureRatio(ReducedPressure(pressure)));
}

float BoundaryTemperature(float pressure) {
  return CelsiusFromRatio(BoundaryTemperatureRatio(ReducedPressure(pressure)));
}

float SteamIsentropicExponent(double pr, double theta) {
  const double theta2 = theta * theta;
  const double kappa =
      1.3655f - 0.0733f * theta +
      pr * (-0.12028f * theta2 + 0.36041f * theta - 0.25444f) / (1.52574f * theta2 - 2.24953f * theta + 1.0);
  return StoredFloat(kappa);
}

void CorrectWaterSteamPressure(float& pressure, MessageSink& messages) {
  if (!(pressure >= 1000.0f)) {
    pressure = 1000.0f;
    messages.ShowMessage("Low pressure corrected", MessageKind::kCorrection);
  }
  if (pressure > 1E8f) {
    pressure = 1E8f;
    messages.ShowMessage("Pressure > 1000 bar corrected", MessageKind::kCorrection);
  }
}

namespace {

// Equals a reduced pressure of 0.7477, where water saturates at about 350 deg C, so the two water
// temperature limits meet here.
constexpr float kSubregionSplitPressure = 16540000.0f;

}  // namespace

void CorrectWaterRange(float& pressure, float& temperature, MessageSink& messages) {
  CorrectWaterSteamPressure(pressure, messages);
  if (!(temperature >= 0.0f)) {
    temperature = 0.0f;
    messages.ShowMessage("Negative temperature corrected", MessageKind::kCorrection);
  }
  const float maxTemperature = pressure > kSubregionSplitPressure ? 350.0f : SaturationTemperature(pressure);
  if (temperature > maxTemperature) {
    temperature = maxTemperature;
    messages.ShowMessage("High temperature corrected", MessageKind::kCorrection);
  }
}

void CorrectSteamRange(float& pressure, float& temperature, MessageSink& messages) {
  CorrectWaterSteamPressure(pressure, messages);
  if (!(temperature >= 0.0f)) temperature = 0.0f;
  if (temperature > 800.0f) {
    temperature = 800.0f;
    messages.ShowMessage("High temperature corrected", MessageKind::kCorrection);
  }
  const float minTemperature =
      pressure > kSubregionSplitPressure ? BoundaryTemperature(pressure) : SaturationTemperature(pressure);
  if (temperature < minTemperature) {
    temperature = minTemperature;
    messages.ShowMessage("Low temperature corrected", MessageKind::kCorrection);
  }
}

float fluids_detail::WaterTemperatureCoefficientFrom(DensityAt densityAt, float inletPressure, float inletTemperature) {
  const double density = densityAt(inletPressure, inletTemperature);
  // Step down from the inlet temperature, except near freezing where the step goes up.
  if (inletTemperature > 10.0f) {
    const double lower = densityAt(inletPressure, inletTemperature - 4.0f);
    return HalfRelativeChange(density - lower, density, 8.0);
  }
  const double upper = densityAt(inletPressure, inletTemperature + 4.0f);
  return HalfRelativeChange(upper - density, density, 8.0);
}

DensityCoefficients fluids_detail::SteamCoefficientsFrom(DensityAt densityAt, float inletPressure,
                                                         float inletTemperature) {
  const double density = densityAt(inletPressure, inletTemperature);
  const double hotter = densityAt(inletPressure, inletTemperature + 10.0f);
  const double lowerPressure = densityAt(inletPressure - 10000.0f, inletTemperature);
  DensityCoefficients result;
  result.densityTemperatureCoefficient = HalfRelativeChange(hotter - density, density, 20.0);
  result.densityPressureCoefficient = HalfRelativeChange(density - lowerPressure, density, 20000.0);
  return result;
}

float WaterDensityTemperatureCoefficient(float inletPressure, float inletTemperature) {
  return fluids_detail::WaterTemperatureCoefficientFrom(WaterDensity, inletPressure, inletTemperature);
}

DensityCoefficients SteamDensityCoefficients(float inletPressure, float inletTemperature) {
  return fluids_detail::SteamCoefficientsFrom(SteamDensity, inletPressure, inletTemperature);
}

}  // namespace ventaro
