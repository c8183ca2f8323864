#include "sizing/edition_results.h"

#include <cmath>

#include "engine/device_table.h"
#include "engine/flow_solver.h"
#include "engine/uncertainty_2003.h"
#include "sizing/solve_case.h"

namespace ventaro {

CoefficientUncertainty CaseCoefficientUncertainties(const CaseRecord& r, float dp, float reD,
                                                    const ComputeContext& context) {
  CoefficientUncertainty u;
  if (context.edition == Edition::k2003) {
    u = CoefficientUncertainties2003(r.workingBeta, r.inletPressure, dp, reD, r.pipeDiameter, r.isentropicExponent,
                                     r.fluidType, r.deviceType);
    // The standard states these at about 95 %; the sheet combines and prints
    // standard deviations, as the 1980 figures are.
    u.c /= kCoverageFactor2003;
    u.epsilon /= kCoverageFactor2003;
  } else {
    u = CoefficientUncertainties(r.workingBeta, r.inletPressure, dp, reD, r.deviceType);
  }
  // A liquid's epsilon is exactly 1: there is nothing uncertain about it.
  if (IsLiquid(r.fluidType)) u.epsilon = 0;
  return u;
}

Comparison1980 CompareWith1980(const CaseRecord& r) {
  Comparison1980 result;
  const FlowSolver solver;
  CollectingSink quiet;
  const CaseSolution s = SolveCase(r, SolveOperation::kFlow, {r.calcFlow, r.calcDiffPressure, r.workingBeta},
                                   ComputeContext{Edition::k1980}, solver, quiet);
  if (s.status != SolveStatus::kSolved || !(r.calcFlowRatio > 0)) return result;
  const float flow = s.state.flow / r.calcFlowRatio;
  const float difference = 100 * (r.fullScaleFlow / flow - 1);
  if (!std::isfinite(flow) || !(flow > 0) || !std::isfinite(difference)) return result;
  result.valid = true;
  result.flow1980 = flow;
  result.difference = difference;
  result.outsideLimits = Outside1980Limits(r);
  return result;
}

bool Outside1980Limits(const CaseRecord& r) {
  const DeviceLimits lim = LoadDeviceLimits(r.deviceType, ComputeContext{Edition::k1980});
  return r.workingBeta < lim.minBeta || r.workingBeta > lim.maxBeta || lim.maxReynolds < r.fullScaleReynolds ||
         lim.minBore > r.normalBore || lim.minPipeDiameter > r.pipeDiameter20 || lim.maxPipeDiameter < r.pipeDiameter20;
}

}  // namespace ventaro
