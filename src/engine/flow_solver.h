#pragma once
#include <cstdint>

#include "core/compute_context.h"
#include "core/device_kind.h"
#include "core/fluid_kind.h"
#include "core/message_sink.h"

namespace ventaro {

// The fixed inputs of one solve.
struct FlowInputs {
  FluidKind fluidType = FluidKind::kNone;
  float pipeDiameter = 0;    // m
  float inletDensity = 0;    // kg/m3
  float inletViscosity = 0;  // Pa.s
  float inletPressure = 0;   // Pa
  float isentropicExponent = 0;
  DeviceKind deviceType = DeviceKind::kNone;
};

// The in/out values of one solve. flow, diffPressure and beta carry the start
// value of the solved quantity in and the solution out. dischargeCoefficient
// and expansionFactor carry the previous solution's C and epsilon in, which a
// zero input reports again; the caller keeps them, so solves of different
// cases or rows stay independent.
struct FlowState {
  float flow = 0;          // kg/s
  float diffPressure = 0;  // Pa
  float beta = 0;
  float dischargeCoefficient = 0;
  float flowCoefficient = 0;
  float expansionFactor = 0;
  float reynolds = 0;
  float reynoldsForC = 0;
};

// What a solve computes; the other two of flow, dp and beta are its inputs.
enum class SolveOperation : std::int16_t {
  kFlow,  // the flow from dp and beta
  kDiff,  // dp from the flow and beta
  kBeta,  // beta from the flow and dp
};

enum class SolveStatus {
  kSolved,
  kZeroInput,   // "Values may be inconsistent": the zero result was written
  kNoSolution,  // the state has no solution; a message said why, outputs unchanged
};

// A solve's status and, when it found no solution, why: the text its refusal
// message said, from the place that decided it.
struct SolveOutcome {
  SolveOutcome(SolveStatus s = SolveStatus::kSolved, const char* why = nullptr) : status(s), refusal(why) {}
  SolveStatus status;
  const char* refusal;  // set with kNoSolution only
};

// Solves the flow equation for the flow, dp or beta. Holds nothing between
// calls: everything a solve reads comes in through its arguments, so one
// instance may serve any number of cases, rows and threads.
class FlowSolver {
 public:
  // By the equations and limits of the context's edition. steps, when given,
  // receives the number of iteration steps (for measurements).
  SolveOutcome Solve(SolveOperation operation, const ComputeContext& context, const FlowInputs& inputs,
                     FlowState& state, MessageSink& messages, int* steps = nullptr) const;
  // The status alone, where the reason is not wanted.
  SolveStatus SolveFlow(SolveOperation operation, const ComputeContext& context, const FlowInputs& inputs,
                        FlowState& state, MessageSink& messages, int* steps = nullptr) const {
    return Solve(operation, context, inputs, state, messages, steps).status;
  }
};

}  // namespace ventaro
