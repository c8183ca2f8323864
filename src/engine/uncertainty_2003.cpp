#include "engine/uncertainty_2003.h"

#include "core/finite.h"
#include "engine/device_row.h"

namespace ventaro {

CoefficientUncertainty CoefficientUncertainties2003(float beta, float p1, float dp, float reD, float d, float kappa,
                                                    FluidKind fluidType, DeviceKind deviceType) {
  CoefficientUncertainty u;
  const DeviceRow* row = FindDeviceRow(deviceType);
  if (!row) return u;
  // Without an inlet pressure dp/p1 is undefined, and a liquid has no
  // epsilon to be uncertain of: the epsilon terms are then 0.
  const float ratio = p1 > 0 && !IsLiquid(fluidType) ? Finite(dp / p1) : 0.0f;
  const EditionColumns& e = row->In(Edition::k2003);
  u.c = Finite(e.coefficientUncertainty(beta, reD, d));
  u.epsilon = Finite(e.expansionUncertainty(beta, ratio, kappa));
  return u;
}

}  // namespace ventaro
