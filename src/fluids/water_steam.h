#pragma once
#include <string_view>

#include "core/message_sink.h"
#include "fluids/density_coefficients.h"

namespace ventaro {

// Every function returns a finite value for any input. Where an equation cannot be evaluated
// (NaN or infinite input, a state far outside its subregion) volumes, densities, viscosities
// and the isentropic exponent are 0, which marks the result as out of range; the range
// corrections below keep the states the screens use inside the formulation.

// Reduced variables of the water and steam formulation.
double ReducedPressure(float pressure);        // p / 22 120 000 Pa
double ReducedTemperature(float temperature);  // (t + 273.15) / 647.3 K

// Reduced specific volume chi of compressed water (subregion 1) and steam (subregion 2).
double Ifc67VolumeSubregion1(double pr, double theta);
double Ifc67VolumeSubregion2(double pr, double theta);

// Densities in kg/m3 from p in Pa and t in deg C.
float WaterDensity(float pressure, float temperature);
float SteamDensity(float pressure, float temperature);

// The saturation line and the boundary L, and their inverses by stepping search. The searches
// step upward from their start (0 deg C for the saturation line), so they never return much
// less than it, and stop stepping above theta = 4.
double SaturationPressureRatio(double theta);
double SaturationTemperatureRatio(double pr);
double BoundaryPressureRatio(double theta);
double BoundaryTemperatureRatio(double pr);

// Saturation pressure in Pa at t in deg C.
float SaturationPressure(float temperature);
// Saturation temperature in deg C at p in Pa (theta x 647.3 - 273.15).
float SaturationTemperature(float pressure);
// Boundary-L temperature in deg C at p in Pa.
float BoundaryTemperature(float pressure);

// Dynamic viscosity in Pa.s; liquidFlag "Y" (any case) selects subregion 1.
float WaterSteamViscosity(double pr, double theta, std::string_view liquidFlag);

float SteamIsentropicExponent(double pr, double theta);

// The pressure limits shared by water and steam of both formulations (1000 Pa to 1000 bar),
// each correction reported; a NaN counts as too low.
void CorrectWaterSteamPressure(float& pressure, MessageSink& messages);

// Clamp a water or steam state into its subregion, reporting each correction; a NaN pressure
// or temperature counts as too low.
void CorrectWaterRange(float& pressure, float& temperature, MessageSink& messages);
void CorrectSteamRange(float& pressure, float& temperature, MessageSink& messages);

// Exit coefficient of the water screen at the inlet state (its pressure coefficient is not
// computed for water): over 4 K downward, or upward at 10 deg C and below.
float WaterDensityTemperatureCoefficient(float inletPressure, float inletTemperature);
// Exit coefficients of the steam screen: over +10 K and over -10 000 Pa from the inlet state.
DensityCoefficients SteamDensityCoefficients(float inletPressure, float inletTemperature);

namespace fluids_detail {
// The two above from whichever formulation gives the density, so that every
// formulation steps alike.
using DensityAt = float (*)(float pressure, float temperature);
float WaterTemperatureCoefficientFrom(DensityAt density, float inletPressure, float inletTemperature);
DensityCoefficients SteamCoefficientsFrom(DensityAt density, float inletPressure, float inletTemperature);
}  // namespace fluids_detail

}  // namespace ventaro
