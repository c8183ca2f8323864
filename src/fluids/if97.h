#pragma once
// The IAPWS Industrial Formulation 1997 for water and steam (IAPWS R7-97(2012)): the basic
// equations of regions 1, 2 and 3, the saturation line of region 4 with its backward
// equation, and the boundary between regions 2 and 3. SI units throughout: Pa, K, kg/m3,
// J/kg. Every function returns finite values; where an equation cannot be evaluated the
// state is all 0.

namespace ventaro::if97 {

inline constexpr double kGasConstant = 461.526;          // J/(kg K)
inline constexpr double kCriticalTemperature = 647.096;  // K
inline constexpr double kCriticalPressure = 22.064E6;    // Pa
inline constexpr double kCriticalDensity = 322.0;        // kg/m3
// Region 1 and region 2 meet region 3 on this isotherm.
inline constexpr double kRegion3LowTemperature = 623.15;  // K

// A state and the properties the formulation gives at it.
struct State {
  double pressure = 0;        // Pa
  double temperature = 0;     // K
  double density = 0;         // kg/m3
  double enthalpy = 0;        // J/kg
  double internalEnergy = 0;  // J/kg
  double entropy = 0;         // J/(kg K)
  double isobaricHeat = 0;    // cp, J/(kg K)
  double soundSpeed = 0;      // m/s
  // -(v/p) (dp/dv) at constant entropy: rho w^2 / p.
  double IsentropicExponent() const { return pressure > 0 ? density * soundSpeed * soundSpeed / pressure : 0; }
};

// Region 1 (compressed water) and region 2 (steam) from pressure and temperature.
State Region1(double pressure, double temperature);
State Region2(double pressure, double temperature);
// Region 3 from density and temperature, its own variables.
State Region3(double density, double temperature);
// Region 3 at a pressure and temperature: the density by a safeguarded Newton iteration on
// the vapour-like root (below the critical temperature the root under the critical density).
State Region3AtPressure(double pressure, double temperature);

// Region 4: the saturation pressure at a temperature (273.15 K to the critical point) and its
// backward equation, the saturation temperature at a pressure (611.213 Pa to the critical
// pressure), which saves the iterations an inverse would take.
double SaturationPressure(double temperature);
double SaturationTemperature(double pressure);

// The boundary between regions 2 and 3 (623.15 K to 863.15 K), and its inverse.
double BoundaryPressure23(double temperature);
double BoundaryTemperature23(double pressure);

}  // namespace ventaro::if97
