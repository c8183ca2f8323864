#pragma once
#include "case/case_record.h"
#include "core/compute_context.h"
#include "core/message_sink.h"
#include "core/refusal.h"
#include "engine/flow_solver.h"

namespace ventaro {

// The solver's fixed inputs of the case.
inline FlowInputs FlowInputsOf(const CaseRecord& r) {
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

// Flow, dp and beta of one solve: the solved one carries its start value in.
struct FlowQuantities {
  float flow = 0;          // kg/s
  float diffPressure = 0;  // Pa
  float beta = 0;
};

struct CaseSolution {
  SolveStatus status = SolveStatus::kNoSolution;
  const char* refusal = nullptr;  // the solver's reason with kNoSolution
  // Flow, dp and beta solved, C, alpha, epsilon and the two Reynolds numbers;
  // after a refusal the start quantities and no coefficients.
  FlowState state;
  bool solved() const { return status != SolveStatus::kNoSolution; }
  // Refused with the solver's reason when there was no solution.
  Status outcome() const {
    if (solved()) return {};
    return Status::Refused(refusal ? refusal : "No solution");
  }
};

// One solve on the fixed inputs of the case, in the context. The caller keeps
// of the solution what it needs. A zero input reports the C and epsilon the
// case holds, those of its last solution: a case never sees another case's.
// Inline: batch tables solve by the thousand.
inline CaseSolution SolveCase(const CaseRecord& record, SolveOperation operation, const FlowQuantities& start,
                              const ComputeContext& context, const FlowSolver& solver, MessageSink& messages) {
  CaseSolution solution;
  FlowState& s = solution.state;
  s.flow = start.flow;
  s.diffPressure = start.diffPressure;
  s.beta = start.beta;
  s.dischargeCoefficient = record.dischargeCoefficient;
  s.expansionFactor = record.expansionFactor;
  const SolveOutcome outcome = solver.Solve(operation, context, FlowInputsOf(record), s, messages);
  solution.status = outcome.status;
  solution.refusal = outcome.refusal;
  if (!solution.solved()) s.dischargeCoefficient = s.expansionFactor = 0;
  return solution;
}

// C, alpha, epsilon and the Reynolds numbers of a solution, as the main
// calculation keeps them in the case.
inline void KeepCoefficients(CaseRecord& r, const FlowState& s) {
  r.dischargeCoefficient = s.dischargeCoefficient;
  r.flowCoefficient = s.flowCoefficient;
  r.expansionFactor = s.expansionFactor;
  r.calcReynolds = s.reynolds;
  r.reynoldsForC = s.reynoldsForC;
}

}  // namespace ventaro
