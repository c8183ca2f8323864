#pragma once
// Water and steam as the fluid screens compute them, from IAPWS-IF97 with the IAPWS 2008
// viscosity: the counterpart of water_steam.h for cases whose steam tables are IF97. Pressures
// in Pa, temperatures in deg C, results as the case stores them; 0 marks a value that could
// not be computed.
#include "core/message_sink.h"
#include "fluids/density_coefficients.h"

namespace ventaro {

// What a fluid screen computes at one state, from one evaluation of the formulation.
struct If97Point {
  float density = 0;             // kg/m3
  float viscosity = 0;           // Pa.s
  float isentropicExponent = 0;  // rho w^2 / p, the formulation's own
};

// Compressed water, region 1.
If97Point If97Water(float pressure, float temperature);
float If97WaterDensity(float pressure, float temperature);

// Steam: region 2, or region 3 above the B23 boundary.
If97Point If97Steam(float pressure, float temperature);
float If97SteamDensity(float pressure, float temperature);
float If97SteamIsentropicExponent(float pressure, float temperature);

// Saturation temperature in deg C by the backward equation of region 4.
float If97SaturationTemperature(float pressure);

// The range corrections, with the messages of the IFC-67 ones. Water: 0 deg C up to the
// saturation line, or to 350 deg C where region 1 ends. Steam: up to 800 deg C, down to the
// saturation line below the critical pressure and to the critical temperature above it.
void CorrectIf97WaterRange(float& pressure, float& temperature, MessageSink& messages);
void CorrectIf97SteamRange(float& pressure, float& temperature, MessageSink& messages);

// The exit coefficients, over the same steps as the IFC-67 ones.
float If97WaterDensityTemperatureCoefficient(float inletPressure, float inletTemperature);
DensityCoefficients If97SteamDensityCoefficients(float inletPressure, float inletTemperature);

}  // namespace ventaro
