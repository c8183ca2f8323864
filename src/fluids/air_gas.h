#pragma once

namespace ventaro {

float AirCompressibility(float pressure, float temperature);
float AirViscosity(float temperature);
float AirIsentropicExponent(float pressure, float temperature);

struct HumidityResult {
  float vapourPressure = 0;  // Pa
  float humidity = 0;        // kg/kg dry air
};
HumidityResult HumidityFromDewpoint(float dewpoint, float inletPressure);

struct DewpointResult {
  float vapourPressure = 0;  // Pa
  float dewpoint = 0;        // deg C
};
DewpointResult DewpointFromHumidity(float humidity, float inletPressure);

float HumidAirMolecularMass(float vapourPressure, float inletPressure);

struct GasDensityState {
  float molecularMass = 0;  // kg/kmol
  float baseDensity = 0;    // kg/m3
  float inletDensity = 0;   // kg/m3
};

enum class GasDriver { kMolecularMass, kBaseDensity, kInletDensity };

// Makes molecular mass, base density and inlet density consistent from the
// driving quantity (pressures in Pa, temperatures in deg C).
GasDensityState GasDensities(GasDriver driver, float basePressure, float baseTemperature,
                             float inletPressure, float inletTemperature, float baseCompressibility,
                             float inletCompressibility, GasDensityState given);

}  // namespace ventaro
