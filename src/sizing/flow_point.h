#pragma once
#include <array>
#include <cstdint>

#include "case/case_record.h"
#include "core/compute_context.h"
#include "core/message_sink.h"
#include "core/refusal.h"
#include "engine/flow_solver.h"

namespace ventaro {

// The flow through a calculated case at one differential pressure below full
// scale, with its uncertainty: the rows of page 2, the summary table's
// columns, the chart of page 2 and the flow/dP calculator all use these.

// The standard deviation of the inlet density in % (sRho).
float DensitySdev(const CaseRecord& record);

// One of the flow points of page 2, internal units.
struct FlowPoint {
  float dp = 0;
  float ratio = 0;  // indicated flow / full-scale flow
  float indicatedFlow = 0;
  float realFlow = 0;
  float dischargeCoefficient = 0;
  float flowCoefficient = 0;
  float expansionFactor = 0;
  float reynolds = 0;
  float reynoldsUsed = 0;
  float sC = 0, sEps = 0, sDp = 0, sFlow = 0;
  float error = 0;  // %
  // Refused with the solver's reason when the point has no solution (its
  // real flow is then the indicated one).
  Status status;
};

// The dp fractions of the four points of page 2.
inline constexpr std::array<float, 4> kFlowPointFractions{1.0f, 0.5f, 0.25f, 0.0625f};

// Solves the point at dpFraction of the full-scale dp of a calculated case.
FlowPoint ComputeFlowPoint(const CaseRecord& record, FlowSolver& solver, MessageSink& messages, float dpFraction,
                           const ComputeContext& context);

// Solves the four points of page 2.
std::array<FlowPoint, 4> ComputeFlowPoints(const CaseRecord& record, FlowSolver& solver, MessageSink& messages,
                                           const ComputeContext& context = {});

// The flow/dP calculator's five linked quantities: the one typed gives the others.
enum class CalculatorInput : std::int8_t {
  kRealFlow,
  kIndicatedFlow,
  kFlowFraction,          // indicated flow / full-scale flow
  kDiffPressureFraction,  // dp / full-scale dp
  kDiffPressure,
};

// The calculator's working values, internal units.
struct CalculatorPoint {
  float realFlow = 0;       // Qr, kg/s: what the solver gives at dp
  float indicatedFlow = 0;  // Qi, kg/s: what a square-root transmitter shows
  float flowFraction = 0;   // F
  float diffPressure = 0;   // dp, Pa
  float dpFraction = 0;     // G
  float realReynolds = 0;   // of the real flow
  float reynoldsForC = 0;   // the ReD put into C by the last solve
  float sC = 0, sEps = 0, sDp = 0, sRho = 0, sFlow = 0;
};

// Brings the typed quantity into the calculator's range (10 % of full-scale
// flow, 1 % of full-scale dp, the case's largest dp) and computes the others
// from it; the two Reynolds warnings go to messages. The case must be
// calculated (CaseCalculated). Refused with the reason of the first solve
// that had no solution (which then gave its start value back).
Status RecalculatePoint(CalculatorPoint& point, CalculatorInput typed, const CaseRecord& record, FlowSolver& solver,
                        MessageSink& messages, const ComputeContext& context = {});

}  // namespace ventaro
