#pragma once
#include <cstdint>
#include <string_view>

#include "engine/edition.h"
#include "engine/message_sink.h"

namespace ventaro {

// The fixed inputs of one solve.
struct FlowInputs {
  std::int16_t fluidType = 0;
  float pipeDiameter = 0;      // m
  float inletDensity = 0;      // kg/m3
  float inletViscosity = 0;    // Pa.s
  float inletPressure = 0;     // Pa
  float isentropicExponent = 0;
  std::int16_t deviceType = 0;
  Edition edition = Edition::k1980;  // whose C, epsilon and ReD floor
};

// The in/out values of one solve. flow, diffPressure and beta carry the start
// value of the solved quantity in and the solution out.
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

enum class SolveStatus {
  kSolved,
  kZeroInput,       // "Values may be inconsistent": the zero result was written
  kWrongOperation,  // "Wrong operation"
  kNoSolution,      // the state has no solution; a message said why, outputs unchanged
};

// Solves the flow equation for "Flow", "Diff" or "Beta". Keeps the working C
// and epsilon of its last evaluation between calls, as the early exits report them.
class FlowSolver {
 public:
  SolveStatus SolveFlow(std::string_view operation, const FlowInputs& inputs, FlowState& state,
                        MessageSink& messages);
  // Iteration steps of the last solve (for measurements).
  int lastIterations() const { return lastIterations_; }

 private:
  double c_ = 0;
  double epsilon_ = 0;
  int lastIterations_ = 0;
};

}  // namespace ventaro
