#pragma once
#include <cstdint>

#include "core/device_kind.h"
#include "core/compute_context.h"
#include "core/fluid_kind.h"
#include "engine/device_row.h"

namespace ventaro {

// Stolz equation for the orifice plates.
double StolzCoefficient(double beta, double reD, double t1, double t2);

struct DischargeResult {
  double c = 0;
  double epsilon = 1;
  bool valid = true;  // false: the state has no expansion factor (dp >= p1, kappa <= 1, ...)
};

// Discharge coefficient C and expansion factor epsilon of one state, by the
// equations of the context's edition.
DischargeResult DischargeAndExpansion(FluidKind fluidType, double p1, double dp, double beta, double pipeDiameter,
                                      double reD, double kappa, DeviceKind deviceType,
                                      const ComputeContext& context = {});

// The same for the steps of one solve: fluid, p1, D, kappa, device and
// context stay, beta, dp and ReD change from step to step. Each step gives
// what DischargeAndExpansion gives for its state; the equations keep what
// the step before left unchanged. A kind that is no device has C = 0.
class DischargeEvaluator {
 public:
  DischargeEvaluator(FluidKind fluidType, double p1, double pipeDiameter, double kappa, DeviceKind deviceType,
                     const ComputeContext& context);
  DischargeResult At(double beta, double dp, double reD);

 private:
  DischargeEvaluator(const DeviceRow* row, bool liquid, double p1, double pipeDiameter, double kappa,
                     const ComputeContext& context);

  bool device_ = false;
  bool liquid_ = false;  // epsilon 1 whatever the device
  CoefficientModel coefficient_;
  ExpansionModel expansion_;
};

}  // namespace ventaro
