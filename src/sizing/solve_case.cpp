#include "sizing/solve_case.h"

#include <string_view>

namespace ventaro {

namespace {

// The solver's own name of the operation.
std::string_view SolverOperation(SolveOperation operation) {
  switch (operation) {
    case SolveOperation::kFlow:
      return "Flow";
    case SolveOperation::kDiff:
      return "Diff";
    case SolveOperation::kBeta:
      return "Beta";
  }
  return {};
}

}  // namespace

FlowInputs FlowInputsOf(const CaseRecord& r) {
  FlowInputs in;
  in.fluidType = r.fluidType;
  in.pipeDiameter = r.pipeDiameter;
  in.inletDensity = r.inletDensity;
  in.inletViscosity = r.inletViscosity;
  in.inletPressure = r.inletPressure;
  in.isentropicExponent = r.isentropicExponent;
  in.deviceType = r.deviceType;
  in.edition = r.limits.edition;
  return in;
}

CaseSolution SolveCase(const CaseRecord& record, SolveOperation operation, const FlowQuantities& start,
                       FlowSolver& solver, MessageSink& messages) {
  return SolveCase(record, record.limits.edition, operation, start, solver, messages);
}

CaseSolution SolveCase(const CaseRecord& record, Edition edition, SolveOperation operation,
                       const FlowQuantities& start, FlowSolver& solver, MessageSink& messages) {
  FlowInputs in = FlowInputsOf(record);
  in.edition = edition;
  CaseSolution solution;
  solution.state.flow = start.flow;
  solution.state.diffPressure = start.diffPressure;
  solution.state.beta = start.beta;
  solution.status = solver.SolveFlow(SolverOperation(operation), in, solution.state, messages);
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
