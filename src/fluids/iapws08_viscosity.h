#pragma once
// Dynamic viscosity of water and steam by the IAPWS 2008 formulation (IAPWS R12-08), in the
// form the release allows for industrial use: without the critical enhancement (mu2 = 1).
// The enhancement matters only in a small region around the critical point (about 645.9 K
// to 650.8 K and 246 to 405 kg/m3); elsewhere it changes the viscosity by less than the
// formulation's own uncertainty.

namespace ventaro {

// In Pa.s, from density in kg/m3 and temperature in K; 0 where it cannot be evaluated.
double Iapws08Viscosity(double density, double temperature);

}  // namespace ventaro
