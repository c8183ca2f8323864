/*
 * Finds C and epsilon of a state by looking up the device's row once and letting it choose one
 * equation for each. The evaluator holds both choices as variants, and At visits them with the
 * beta, dp and ReD of the step, so terms kept in the equations carry over between calls. A single
 * state goes through a temporary evaluator. Unusable equation results leave At as 0 with valid
 * cleared.
 */
#include "engine/discharge.h"

#include <cmath>

namespace ventaro {

double StolzCoefficient(double beta, double reD, double t1, double t2) {
  return StolzEquation({t1, t2}).At(beta, reD);
}

namespace {

// The equations are built in place: a solve makes one evaluator.
CoefficientModel CoefficientOf(const DeviceRow* row, const ComputeContext& context, double pipeDiameter) {
  // Without a row this only fills the variant; At returns before visiting it.
  return row ? row->In(context.edition).coefficient(row->tappings, pipeDiameter) : FixedCoefficient{0};
}

ExpansionModel ExpansionOf(const DeviceRow* row, bool liquid, const ComputeContext& context, double p1, double kappa) {
  return row && !liquid ? row->In(context.edition).expansion(p1, kappa) : OrificeExpansion1980{p1, kappa};
}

}  // namespace

DischargeEvaluator::DischargeEvaluator(FluidKind fluidType, double p1, double pipeDiameter, double kappa,
                                       DeviceKind deviceType, const ComputeContext& context)
    : DischargeEvaluator(FindDeviceRow(deviceType), IsLiquid(fluidType), p1, pipeDiameter, kappa, context) {}

DischargeEvaluator::DischargeEvaluator(const DeviceRow* row, bool liquid, double p1, double pipeDiameter,
                                       double kappa, const ComputeContext& context)
    : device_(row != nullptr),
      liquid_(liquid),
      coefficient_(CoefficientOf(row, context, pipeDiameter)),
      expansion_(ExpansionOf(row, liquid, context, p1, kappa)) {}

DischargeResult DischargeEvaluator::At(double beta, double dp, double reD) {
  DischargeResult r;
  if (!device_) {
    // valid stays true, so the flow solver refuses an unknown kind by its test of C.
    r.c = 0;
    return r;
  }
  r.c = std::visit([&](auto& equation) { return equation.At(beta, reD); }, coefficient_);
  r.epsilon = liquid_ ? 1.0 : std::visit([&](auto& equation) { return equation.At(beta, dp); }, expansion_);
  // ReD 0 with beta above 0 ends here for the Stolz equation, whose ReD term divides by 0.
  if (!std::isfinite(r.c)) {
    r.c = 0;
    r.valid = false;
  }
  // A negative value is the equations' word for a state without epsilon.
  if (!std::isfinite(r.epsilon) || r.epsilon <= 0) {
    // The solver reads epsilon 0 as its expansion factor message; a bad C alone keeps epsilon
    // above 0 and reports a range error.
    r.epsilon = 0;
    r.valid = false;
  }
  return r;
}

DischargeResult DischargeAndExpansion(FluidKind fluidType, double p1, double dp, double beta, double pipeDiameter,
                                      double reD, double kappa, DeviceKind deviceType, const ComputeContext& context) {
  return DischargeEvaluator(fluidType, p1, pipeDiameter, kappa, deviceType, context).At(beta, dp, reD);
}

}  // namespace ventaro
