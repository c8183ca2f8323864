#pragma once
// Whether a GERG-2008 state is a stable gas: the tangent-plane stability test of the mixture
// and, for a stable single phase, whether it is liquid-like.
#include <string_view>

#include "fluids/gerg2008.h"

namespace ventaro {

enum class GergPhase {
  kGas,       // a stable single phase, gas-like
  kTwoPhase,  // not stable as one phase: below the dew point (or the bubble point)
  // A stable single phase, but liquid-like: below the mixture's reducing temperature (the
  // critical one of a pure fluid) with an identification parameter above 1. Above it a dense
  // fluid, such as a gas at 200 bar, is still taken as a gas.
  kLiquidLike,
  kUnknown,  // no state to check (the equation gave none)
};

inline constexpr std::string_view kTwoPhaseText = "two-phase (below the dew point)";
inline constexpr std::string_view kLiquidLikeText = "liquid-like, not a gas";
// The message of a phase other than kGas and kUnknown, else empty.
std::string_view GergPhaseText(GergPhase phase);

// ln of the fugacity coefficient of each component, (d(n alphar)/dn_i at constant T, V and the
// other amounts) - ln Z, at a temperature (K) and molar density (mol/l); 0 for a component the
// mixture does not hold. Analytic: from the pure-fluid and departure parts and the derivatives
// of the reducing functions by the mole fractions.
GergComposition GergLnFugacityCoefficients(const GergMixture& mixture, double temperature, double molarDensity);

// The phase identification parameter of Venkatarathnam and Oellrich at a temperature (K) and
// molar density (mol/l): above 1 liquid-like, below 1 gas-like.
double GergPhaseIdentificationParameter(const GergMixture& mixture, double temperature, double molarDensity);

struct GergPhaseCheck {
  GergPhase phase = GergPhase::kUnknown;
  double tangentPlaneDistance = 0;  // the lowest found (negative: unstable)
  double identificationParameter = 0;
  int iterations = 0;  // of the stability test, both trial phases
};

// The phase of the mixture at pressure (Pa) and temperature (K), where the equation's state
// there has the molar density given (mol/l; GergMixture::MolarDensityAt). Michelsen's test,
// from Wilson's K-values for a gas-like and a liquid-like trial phase, by successive
// substitution and Newton's method where that is slow.
GergPhaseCheck CheckGergPhase(const GergMixture& mixture, double pressure, double temperature, double molarDensity);

}  // namespace ventaro
