#include "sizing/edition_results.h"

#include <cmath>

#include "engine/flow_solver.h"
#include "engine/uncertainty_2003.h"
#include "sizing/calculation.h"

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
  const FlowInputs in = FlowInputsOf(r);
  FlowState s;
  s.flow = r.calcFlow;
  s.diffPressure = r.calcDiffPressure;
  s.beta = r.workingBeta;
  // A solver of its own: the comparison leaves the run's working C and epsilon alone.
  FlowSolver solver;
  CollectingSink quiet;
  if (solver.SolveFlow(SolveOperation::kFlow, ComputeContext{Edition::k1980}, in, s, quiet) != SolveStatus::kSolved ||
      !(r.calcFlowRatio > 0))
    return result;
  const float flow = s.flow / r.calcFlowRatio;
  const float difference = 100 * (r.fullScaleFlow / flow - 1);
  if (!std::isfinite(flow) || !(flow > 0) || !std::isfinite(difference)) return result;
  result.valid = true;
  result.flow1980 = flow;
  result.difference = difference;
  return result;
}

}  // namespace ventaro
