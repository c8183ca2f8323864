#pragma once
// Where an orifice plate's pressure tappings sit, and what each edition's
// equation makes of it.
#include "engine/discharge_2003.h"
#include "engine/equations_1980.h"

namespace ventaro {

enum class Tappings : std::int16_t {
  kNone,    // nozzles and venturi tubes
  kFlange,  // one inch either side of the plate, whatever the pipe
  kCorner,
  kRadius,  // D upstream and D/2 downstream
};

// T1 = 0.09 L1 and T2 = 0.0337 L2' of the Stolz equation, as folded into
// 32-bit constants; flange taps cap T1 at 0.039 below D = 0.05862 m, where
// 0.002286 / D reaches it.
StolzTapTerms StolzTapTermsOf(Tappings tappings, double pipeDiameter);

// L1 and L2' of the Reader-Harris/Gallagher equation.
TappingLengths TappingLengthsOf(Tappings tappings, double pipeDiameter);

}  // namespace ventaro
