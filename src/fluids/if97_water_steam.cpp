#include "fluids/if97_water_steam.h"

#include "fluids/iapws08_viscosity.h"
#include "fluids/if97.h"
#include "fluids/numeric_guard.h"
#include "fluids/water_steam.h"

namespace ventaro {

using fluids_detail::StoredFloat;

namespace {

constexpr double kCelsiusOffset = 273.15;

double Kelvin(float temperature) { return temperature + kCelsiusOffset; }

if97::State WaterState(float pressure, float temperature) { return if97::Region1(pressure, Kelvin(temperature)); }

if97::State SteamState(float pressure, float temperature) {
  const double t = Kelvin(temperature);
  if (t <= if97::kRegion3LowTemperature || pressure <= if97::BoundaryPressure23(t)) return if97::Region2(pressure, t);
  return if97::Region3AtPressure(pressure, t);
}

If97Point PointOf(const if97::State& s) {
  If97Point point;
  if (!(s.density > 0)) return point;
  point.density = StoredFloat(s.density);
  point.viscosity = StoredFloat(Iapws08Viscosity(s.density, s.temperature));
  point.isentropicExponent = StoredFloat(s.IsentropicExponent());
  return point;
}

}  // namespace

If97Point If97Water(float pressure, float temperature) { return PointOf(WaterState(pressure, temperature)); }

float If97WaterDensity(float pressure, float temperature) {
  return StoredFloat(WaterState(pressure, temperature).density);
}

If97Point If97Steam(float pressure, float temperature) { return PointOf(SteamState(pressure, temperature)); }

float If97SteamDensity(float pressure, float temperature) {
  return StoredFloat(SteamState(pressure, temperature).density);
}

float If97SteamIsentropicExponent(float pressure, float temperature) {
  return StoredFloat(SteamState(pressure, temperature).IsentropicExponent());
}

float If97SaturationTemperature(float pressure) {
  const double t = if97::SaturationTemperature(pressure);
  return t > 0 ? StoredFloat(t - kCelsiusOffset) : 0.0f;
}

void CorrectIf97WaterRange(float& pressure, float& temperature, MessageSink& messages) {
  CorrectWaterSteamPressure(pressure, messages);
  if (!(temperature >= 0.0f)) {
    temperature = 0.0f;
    messages.ShowMessage("Negative temperature corrected", MessageKind::kCorrection);
  }
  // Region 1 ends at 350 deg C, where the saturation pressure is 16.53 MPa.
  const float maxTemperature = pressure > if97::SaturationPressure(if97::kRegion3LowTemperature)
                                   ? static_cast<float>(if97::kRegion3LowTemperature - kCelsiusOffset)
                                   : If97SaturationTemperature(pressure);
  if (temperature > maxTemperature) {
    temperature = maxTemperature;
    messages.ShowMessage("High temperature corrected", MessageKind::kCorrection);
  }
}

void CorrectIf97SteamRange(float& pressure, float& temperature, MessageSink& messages) {
  CorrectWaterSteamPressure(pressure, messages);
  if (!(temperature >= 0.0f)) temperature = 0.0f;
  if (temperature > 800.0f) {
    temperature = 800.0f;
    messages.ShowMessage("High temperature corrected", MessageKind::kCorrection);
  }
  const float minTemperature = pressure < if97::kCriticalPressure
                                   ? If97SaturationTemperature(pressure)
                                   : static_cast<float>(if97::kCriticalTemperature - kCelsiusOffset);
  if (temperature < minTemperature) {
    temperature = minTemperature;
    messages.ShowMessage("Low temperature corrected", MessageKind::kCorrection);
  }
}

float If97WaterDensityTemperatureCoefficient(float inletPressure, float inletTemperature) {
  return fluids_detail::WaterTemperatureCoefficientFrom(If97WaterDensity, inletPressure, inletTemperature);
}

DensityCoefficients If97SteamDensityCoefficients(float inletPressure, float inletTemperature) {
  return fluids_detail::SteamCoefficientsFrom(If97SteamDensity, inletPressure, inletTemperature);
}

}  // namespace ventaro
