#pragma once
#include <cstdint>

#include "case/case_record.h"
#include "engine/edition.h"
#include "engine/flow_solver.h"
#include "engine/message_sink.h"

namespace ventaro {

// What one solve finds from the other two of flow, dp and beta.
enum class SolveOperation : std::int8_t { kFlow, kDiff, kBeta };

// The solver's fixed inputs of the case, with the edition of its limits.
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

// One solve on the fixed inputs of the case, by the edition of its limits or
// by the one given. The caller keeps of the solution what it needs.
CaseSolution SolveCase(const CaseRecord& record, SolveOperation operation, const FlowQuantities& start,
                       FlowSolver& solver, MessageSink& messages);
CaseSolution SolveCase(const CaseRecord& record, Edition edition, SolveOperation operation,
                       const FlowQuantities& start, FlowSolver& solver, MessageSink& messages);

// C, alpha, epsilon and the Reynolds numbers of a solution, as the main
// calculation keeps them in the case.
void KeepCoefficients(CaseRecord& record, const FlowState& state);

}  // namespace ventaro
