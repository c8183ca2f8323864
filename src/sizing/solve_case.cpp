/*
 * Carries a case record through one solver run and copies the resulting coefficients back.
 * SolveCase leaves the record untouched, so a caller that wants the results kept must call
 * KeepCoefficients with the solution's state afterwards; that stores the coefficients and Reynolds
 * numbers, but not flow, differential pressure or beta.
 */
#include "sizing/solve_case.h"

namespace ventaro {

FlowInputs FlowInputsOf(const CaseRecord& r) {
  FlowInputs in;
  in.fluidType = r.fluidType;
  in.pipeDiameter = r.pipeDiameter;
  in.inletDensity = r.inletDensity;
  in.inletViscosity = r.inletViscosity;
  in.inletPressure = r.inletPressure;
  in.isentropicExponent = r.isentropicExponent;
  in.deviceType = r.deviceType;
  return in;
}

CaseSolution SolveCase(const CaseRecord& record, SolveOperation operation, const FlowQuantities& start,
                       const ComputeContext& context, FlowSolver& solver, MessageSink& messages) {
  CaseSolution solution;
  solution.state.flow = start.flow;
  solution.state.diffPressure = start.diffPressure;
  solution.state.beta = start.beta;
  // The state goes in holding the start values and comes back holding the results.
  solution.status = solver.SolveFlow(operation, context, FlowInputsOf(record), solution.state, messages);
  return solution;
}

void KeepCoefficients(CaseRecord& r, const FlowState& s) {
  r.dischargeCoefficient = s.dischargeCoefficient;
  r.flowCoefficient = s.flowCoefficient;
  r.expansionFactor = s.expansionFactor;
  r.calcReynolds = s.reynolds;
  r.reynoldsForC = s.reynoldsForC;
}

}  // namespace ventaro
