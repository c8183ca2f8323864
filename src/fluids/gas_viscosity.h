#pragma once
// The viscosity of a natural gas from its molar mass, temperature and density.

namespace ventaro {

// Lee, A. L., Gonzalez, M. H. and Eakin, B. E.: The Viscosity of Natural Gases. Journal of
// Petroleum Technology 18 (1966), 997-1000 (SPE 1340). Fitted to natural gases at 100 to
// 340 deg F and up to 8000 psia; stated to agree with the measurements within 2 % at low
// and 4 % at high pressure. molarMass in kg/kmol, temperature in K, density in kg/m3;
// returns the dynamic viscosity in Pa.s, 0 when it cannot be computed (a temperature or
// molar mass not above 0, a negative density, a NaN).
double LeeGonzalezEakinViscosity(double molarMass, double temperature, double density);

// How the sheet names the method and its stated accuracy.
inline constexpr const char* kLeeGonzalezEakinText =
    "Viscosity: Lee, Gonzalez and Eakin (1966), stated within 2 to 4 %";

}  // namespace ventaro
