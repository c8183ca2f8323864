#pragma once
#include <cstdint>

#include "core/device_kind.h"
#include "core/fluid_kind.h"
#include "engine/loss_uncertainty.h"

namespace ventaro {

// The uncertainties of C and epsilon of ISO 5167:2003 in %, for every
// device. The orifice terms also need the pipe diameter (m) and kappa; for
// water and liquid epsilon is exactly 1 and has no uncertainty.
CoefficientUncertainty CoefficientUncertainties2003(float beta, float inletPressure, float dp, float reD,
                                                    float pipeDiameter, float isentropicExponent,
                                                    FluidKind fluidType, DeviceKind deviceType);

}  // namespace ventaro
