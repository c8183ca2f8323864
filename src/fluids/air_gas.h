#pragma once

#include "fluids/density_coefficients.h"

namespace ventaro {

// Pressures in Pa, temperatures in deg C. Every function returns finite values for any input;
// a quantity that cannot be computed (a zero pressure or compressibility in a divisor, a NaN
// input) comes back as 0.

float AirCompressibility(float pressure, float temperature);
float AirViscosity(float temperature);
float AirIsentropicExponent(float pressure, float temperature);

// Vapour pressure over ice [Pa] at an absolute temperature [K], and its inverse: the IAPWS
// sublimation-pressure equation (IAPWS R14-08(2011); W. Wagner, T. Riethmann, R. Feistel,
// A. H. Harvey, J. Phys. Chem. Ref. Data 40, 043103 (2011)), valid from 50 K to the triple
// point. Air below 0 deg C is saturated over ice, so its dewpoint is a frost point. A pressure
// of 0 or less gives 50 K, the lower end of the equation.
double SublimationPressure(double kelvin);
double SublimationTemperature(double pressure);

// Dewpoints of 0 deg C and above use the saturation line of water, below 0 deg C the
// sublimation line; the pair round-trips except in the 0.01 K just below 0 deg C, where ice
// holds a little more vapour than the water line gives at 0 deg C and the inverse answers 0.

struct HumidityResult {
  float vapourPressure = 0;  // Pa
  float humidity = 0;        // kg/kg dry air
};
// A vapour pressure at or above the inlet pressure has no humidity; it is reported as the
// largest float, which the humidity limit of the air screen then corrects.
HumidityResult HumidityFromDewpoint(float dewpoint, float inletPressure);

struct DewpointResult {
  float vapourPressure = 0;  // Pa
  float dewpoint = 0;        // deg C
};
// A negative or NaN humidity counts as dry air, whose vapour pressure 0 gives the lower end of
// the sublimation equation (-223.15 deg C).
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
GasDensityState GasDensities(GasDriver driver, float basePressure, float baseTemperature, float inletPressure,
                             float inletTemperature, float baseCompressibility, float inletCompressibility,
                             GasDensityState given);

// Exit coefficients of the air and gas screens over +10 K and -10 000 Pa from the inlet state.
// Air recomputes its compressibilities at the shifted states; a gas keeps the entered ones.
DensityCoefficients AirDensityCoefficients(float basePressure, float baseTemperature, float inletPressure,
                                           float inletTemperature, float molecularMass);
DensityCoefficients GasDensityCoefficients(float basePressure, float baseTemperature, float inletPressure,
                                           float inletTemperature, float baseCompressibility,
                                           float inletCompressibility, float baseDensity);

}  // namespace ventaro
