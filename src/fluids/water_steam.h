#pragma once
#include <string_view>

#include "engine/message_sink.h"

namespace ventaro {

// Reduced variables of the water and steam formulation.
double ReducedPressure(float pressure);       // p / 22 120 000 Pa
double ReducedTemperature(float temperature);  // (t + 273.15) / 647.3 K

// Reduced specific volume chi of compressed water (subregion 1) and steam (subregion 2).
double Ifc67VolumeSubregion1(double pr, double theta);
double Ifc67VolumeSubregion2(double pr, double theta);

// Densities in kg/m3 from p in Pa and t in deg C.
float WaterDensity(float pressure, float temperature);
float SteamDensity(float pressure, float temperature);

// The saturation line and the boundary L, and their inverses by stepping search.
double SaturationPressureRatio(double theta);
double SaturationTemperatureRatio(double pr);
double BoundaryPressureRatio(double theta);
double BoundaryTemperatureRatio(double pr);

// Saturation temperature in deg C at p in Pa (theta x 647.3 - 273.15).
float SaturationTemperature(float pressure);
// Boundary-L temperature in deg C at p in Pa.
float BoundaryTemperature(float pressure);

// Dynamic viscosity in Pa.s; liquidFlag "Y" (any case) selects subregion 1.
float WaterSteamViscosity(double pr, double theta, std::string_view liquidFlag);

float SteamIsentropicExponent(double pr, double theta);

// Clamp a water or steam state into its subregion, reporting each correction.
void CorrectWaterRange(float& pressure, float& temperature, MessageSink& messages);
void CorrectSteamRange(float& pressure, float& temperature, MessageSink& messages);

}  // namespace ventaro
