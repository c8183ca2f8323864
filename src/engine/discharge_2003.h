#pragma once
#include <cstdint>

namespace ventaro {

// The equations of ISO 5167:2003 that differ from the 1980 ones. Inputs and
// results are 64-bit; the constants are the standard's decimals as written.

// Reader-Harris/Gallagher orifice equation with the tapping lengths L1 and
// L2' (relative to D) and the small-pipe term below D = 0.07112 m.
double ReaderHarrisGallagherCoefficient(double beta, double reD, double pipeDiameter, double l1, double l2);

// C of a device under the 2003 equations (orifice plates and the ISA 1932
// nozzle change; the others keep their 1980 equations).
double DischargeCoefficient2003(double beta, double pipeDiameter, double reD, std::int16_t deviceType);

// The 2003 orifice expansibility; a negative value for a state that has none
// (dp >= p1, kappa not above 0).
double OrificeExpansibility2003(double beta, double p1, double dp, double kappa);

}  // namespace ventaro
