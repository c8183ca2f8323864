#pragma once
#include "case/case_record.h"
#include "core/compute_context.h"
#include "core/message_sink.h"
#include "engine/flow_solver.h"

namespace ventaro {

// The solver's fixed inputs of the case.
FlowInputs FlowInputsOf(const CaseRecord& record);

// Flow, dp and beta of one solve: the solved one carries its start value in.
struct FlowQuantities {
  float flow = 0;          // kg/s
  float diffPressure = 0;  // Pa
  float beta = 0;
};

struct CaseSolution {
  SolveStatus status = SolveStatus::kNoSolution;
  // Flow, dp and beta solved, C, alpha, epsilon and the two Reynolds numbers;
  // after a refusal the values passed in, unchanged.
  FlowState state;
  bool solved() const { return status != SolveStatus::kNoSolution; }
};

// One solve on the fixed inputs of the case, in the context. The caller keeps
// of the solution what it needs.
CaseSolution SolveCase(const CaseRecord& record, SolveOperation operation, const FlowQuantities& start,
                       const ComputeContext& context, FlowSolver& solver, MessageSink& messages);

// C, alpha, epsilon and the Reynolds numbers of a solution, as the main
// calculation keeps them in the case.
void KeepCoefficients(CaseRecord& record, const FlowState& state);

}  // namespace ventaro
