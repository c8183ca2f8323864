#include "sizing/edition_results.h"

#include <cmath>

#include "engine/flow_solver.h"
#include "engine/uncertainty_2003.h"
#include "sizing/solve_case.h"

namespace ventaro {

CoefficientUncertainty CaseCoefficientUncertainties(const CaseRecord& r, float dp, float reD,
                                                    const ComputeContext& context) {
  if (context.edition == Edition::k2003)
    return CoefficientUncertainties2003(r.workingBeta, r.inletPressure, dp, reD, r.pipeDiameter,
                                        r.isentropicExponent, r.fluidType, r.deviceType);
  return CoefficientUncertainties(r.workingBeta, r.inletPressure, dp, reD, r.deviceType);
}

Comparison1980 CompareWith1980(const CaseRecord& r) {
  Comparison1980 result;
  // A solver of its own: the comparison leaves the run's working C and epsilon alone.
  FlowSolver solver;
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
  return result;
}

}  // namespace ventaro
