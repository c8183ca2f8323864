#include "engine/uncertainty_2003.h"

#include <cfloat>
#include <cmath>

#include "core/finite.h"
#include "engine/device_table.h"

namespace ventaro {

namespace {

// The orifice C uncertainty over beta; outside 0.1..0.75 (never let through
// by the limits) the nearest branch goes on.
float OrificeC(float beta, float reD, float d) {
  float u = beta < .2f ? .7f - beta : beta <= .6f ? .5f : 1.667f * beta - .5f;
  if (d < .07112f) u += .9f * (.75f - beta) * (2.8f - d / .0254f);
  if (beta > .5f && reD < 10000) u += .5f;
  return u;
}

}  // namespace

CoefficientUncertainty CoefficientUncertainties2003(float beta, float p1, float dp, float reD, float d, float kappa,
                                                    FluidKind fluidType, DeviceKind deviceType) {
  CoefficientUncertainty u;
  const bool incompressible = IsLiquid(fluidType);
  // Without an inlet pressure dp/p1 is undefined; its terms are left at 0.
  const float ratio = p1 > 0 && !incompressible ? Finite(dp / p1) : 0.0f;
  const float b4 = beta * beta * beta * beta;
  switch (deviceType) {
    case DeviceKind::kFlangeTaps:
    case DeviceKind::kCornerTaps:
    case DeviceKind::kRadiusTaps:
      u.c = OrificeC(beta, reD, d);
      if (kappa > 0) u.epsilon = 3.5f * ratio / kappa;
      break;
    case DeviceKind::kIsaNozzle:
      u.c = beta > .6f ? 2 * beta - .4f : .8f;
      break;
    case DeviceKind::kLongRadiusNozzle:
      u.c = 2;
      break;
    case DeviceKind::kVenturiNozzle:
      u.c = 1.2f + 1.5f * b4;
      break;
    case DeviceKind::kVenturiA:
      u.c = .7f;
      break;
    case DeviceKind::kVenturiB:
      u.c = 1.0f;
      break;
    case DeviceKind::kVenturiC:
      u.c = 1.5f;
      break;
    default:
      return u;
  }
  if (deviceType >= DeviceKind::kIsaNozzle) u.epsilon = (4 + 100 * b4 * b4) * ratio;
  u.c = Finite(u.c);
  u.epsilon = Finite(u.epsilon);
  return u;
}

}  // namespace ventaro
