#include "engine/flow_solver.h"

#include <cfloat>
#include <cmath>

#include "engine/device_table.h"
#include "engine/discharge.h"

namespace ventaro {

namespace {

constexpr double kFourOverPi = 1.27324;
constexpr double kPi = 3.1415926535;
constexpr double kFlowConstant = 1.110720734;  // (pi/4) sqrt(2)
constexpr double kBound = 1E-10;
// Real states converge in a handful of steps; the cap only ends states
// that have no solution.
constexpr int kMaxIterations = 200;

// Messages for states without a solution; each fits a one-line popup.
namespace msg {
constexpr const char* kNotANumber = "No solution: an input is not a finite number";
constexpr const char* kPipeDiameter = "No solution: pipe diameter must be above 0";
constexpr const char* kDensity = "No solution: inlet density must be above 0";
constexpr const char* kViscosity = "No solution: inlet viscosity must be above 0";
constexpr const char* kNegativeFlow = "No solution: negative flow";
constexpr const char* kNegativeDiff = "No solution: negative differential pressure";
constexpr const char* kBeta = "No solution: beta must lie between 0 and 1";
constexpr const char* kKappa = "No solution: isentropic exponent must be above 1";
constexpr const char* kInletPressure = "No solution: inlet pressure must be above 0";
constexpr const char* kDiffAboveInlet = "No solution: diff. pressure must be below inlet pressure";
constexpr const char* kEpsilon = "No solution: expansion factor reaches 0 (dP too high)";
constexpr const char* kCoefficient = "No solution: discharge coefficient not above 0";
constexpr const char* kRange = "No solution: result out of range";
constexpr const char* kNoConvergence = "No solution: no convergence in 200 steps";
}  // namespace msg

bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

// The working values of one solve, in 64 bits.
struct Work {
  SolveOperation op;
  double flow, dp, beta;
  double d, rho, mu, p1, kappa;
  bool liquid;
  double reD = 0, reynolds = 0, reynoldsForC = 0;
  float reDMin = 0;  // the floor of the beta passed in
  double k = 0;
  double c = 0, epsilon = 0;
};

Work StartValues(SolveOperation op, const FlowInputs& in, const FlowState& state) {
  return {.op = op,
          .flow = state.flow,
          .dp = state.diffPressure,
          .beta = state.beta,
          .d = in.pipeDiameter,
          .rho = in.inletDensity,
          .mu = in.inletViscosity,
          .p1 = in.inletPressure,
          .kappa = in.isentropicExponent,
          .liquid = IsLiquid(in.fluidType)};
}

// States the common start cannot even evaluate. The solved quantity only
// brings its start value; one that cannot be evaluated starts from 0 instead.
const char* RefusedAtStart(Work& w) {
  for (double v : {w.flow, w.dp, w.beta, w.d, w.rho, w.mu, w.p1, w.kappa})
    if (!std::isfinite(v)) return msg::kNotANumber;
  if (!(w.d > 0)) return msg::kPipeDiameter;
  if (!(w.rho > 0)) return msg::kDensity;
  if (!(w.mu > 0)) return msg::kViscosity;
  if (w.beta < 0 || w.beta >= 1) return msg::kBeta;
  if (w.op == SolveOperation::kFlow && w.flow < 0) w.flow = 0;
  if (w.op == SolveOperation::kDiff && (w.dp < 0 || (!w.liquid && w.dp >= w.p1))) w.dp = 0;
  if (w.flow < 0) return msg::kNegativeFlow;
  if (w.dp < 0) return msg::kNegativeDiff;
  return nullptr;
}

// The Reynolds number of the flow, raised to the floor for C.
void SetReynolds(Work& w) {
  w.reD = w.flow / (w.d * w.mu) * kFourOverPi;
  w.reynolds = w.reynoldsForC = w.reD;
  if (w.reDMin > w.reD) {
    w.reD = w.reDMin;
    w.reynoldsForC = w.reDMin;
  }
}

// Common start: ReD of the flow passed in with the floor of its beta, and
// the dynamic pressure term 8 (qm / (pi D^2))^2 / rho1.
const char* CommonStart(const ComputeContext& context, const FlowInputs& in, const FlowState& state, Work& w) {
  w.reDMin = MinimumReynolds(state.beta, in.pipeDiameter, in.deviceType, context);
  SetReynolds(w);
  if (!FitsFloat(w.reynolds)) return msg::kRange;
  w.k = 8 * std::pow(w.flow / (kPi * w.d * w.d), 2) / w.rho;
  return nullptr;
}

// A zero input has the zero result; true when it was written.
bool ZeroInput(Work& w) {
  switch (w.op) {
    case SolveOperation::kFlow:
      if (w.dp != 0) return false;
      w.flow = 0;
      return true;
    case SolveOperation::kBeta:
      if (w.flow != 0 && w.dp != 0) return false;
      w.flow = 0;
      w.dp = 0;
      return true;
    case SolveOperation::kDiff:
      if (w.flow != 0) return false;
      w.dp = 0;
      return true;
  }
  return false;
}

// What the iteration needs beyond the common start, and the operation's K
// (the flow equation without C and epsilon, solved for the quantity).
const char* PrepareIteration(Work& w) {
  if (w.op != SolveOperation::kBeta && w.beta == 0) return msg::kBeta;
  if (!w.liquid) {
    if (!(w.kappa > 1)) return msg::kKappa;
    if (!(w.p1 > 0)) return msg::kInletPressure;
    if (w.op != SolveOperation::kDiff && w.dp >= w.p1) return msg::kDiffAboveInlet;
  }
  const double b4 = w.beta * w.beta * w.beta * w.beta;
  switch (w.op) {
    case SolveOperation::kFlow:
      w.k = w.d * w.d * std::sqrt(b4 / (1 - b4)) * std::sqrt(w.dp * w.rho) * kFlowConstant;
      break;
    case SolveOperation::kBeta:
      w.k = w.dp / w.k;
      break;
    case SolveOperation::kDiff:
      w.k = (1 - b4) / b4 * w.k;
      break;
  }
  if (!std::isfinite(w.k) || !(w.k > 0)) return msg::kRange;
  return nullptr;
}

// One step of each operation: the new value of the solved quantity from
// C x epsilon; a message when the step leaves the states with a solution.
struct FlowStep {
  static double& Solved(Work& w) { return w.flow; }
  static void Before(Work& w) { SetReynolds(w); }
  static const char* Update(Work& w, double ce) {
    w.flow = ce * w.k;
    return nullptr;
  }
  static bool InRange(const Work&) { return true; }
};

struct DiffStep {
  static double& Solved(Work& w) { return w.dp; }
  static void Before(Work&) {}
  static const char* Update(Work& w, double ce) {
    w.dp = w.k / (ce * ce);
    // The next step needs dp below p1 for a compressible fluid.
    if (!w.liquid && w.dp >= w.p1) return msg::kEpsilon;
    return nullptr;
  }
  static bool InRange(const Work&) { return true; }
};

// ReD and its floor stay those of the common start.
struct BetaStep {
  static double& Solved(Work& w) { return w.beta; }
  static void Before(Work&) {}
  static const char* Update(Work& w, double ce) {
    w.beta = std::pow(w.k * ce * ce + 1, -0.25);
    return nullptr;
  }
  static bool InRange(const Work& w) { return w.beta < 1; }
};

// The fixed-point iteration until the solved quantity moves by at most the
// bound; C and epsilon of its last step are kept in w.
template <class Step>
const char* Iterate(Work& w, DischargeEvaluator& discharge, int& steps) {
  double& solved = Step::Solved(w);
  while (steps < kMaxIterations) {
    ++steps;
    const double old = solved;
    Step::Before(w);
    const DischargeResult r = discharge.At(w.beta, w.dp, w.reD);
    if (!r.valid) return r.epsilon == 0 ? msg::kEpsilon : msg::kRange;
    if (!(r.c > 0)) return msg::kCoefficient;
    w.c = r.c;
    w.epsilon = r.epsilon;
    if (const char* refused = Step::Update(w, w.c * w.epsilon)) return refused;
    if (!FitsFloat(solved) || !(solved > 0) || !Step::InRange(w)) return msg::kRange;
    if (std::fabs(solved - old) / solved <= kBound) return nullptr;
  }
  return msg::kNoConvergence;
}

const char* Iterate(Work& w, const ComputeContext& context, const FlowInputs& in, int& steps) {
  DischargeEvaluator discharge(in.fluidType, w.p1, w.d, w.kappa, in.deviceType, context);
  switch (w.op) {
    case SolveOperation::kFlow:
      return Iterate<FlowStep>(w, discharge, steps);
    case SolveOperation::kDiff:
      return Iterate<DiffStep>(w, discharge, steps);
    case SolveOperation::kBeta:
      return Iterate<BetaStep>(w, discharge, steps);
  }
  return msg::kRange;
}

// Writes the working values back as 32-bit floats; nothing is written
// unless every output fits.
const char* Finish(const Work& w, FlowState& state) {
  for (double v : {w.flow, w.dp, w.reynolds, w.reynoldsForC, w.c, w.epsilon})
    if (!FitsFloat(v)) return msg::kRange;
  const float b = static_cast<float>(w.beta);
  const float cf = static_cast<float>(w.c);
  const float root = std::sqrt(1.0f - b * b * b * b);
  state.flow = static_cast<float>(w.flow);
  state.diffPressure = static_cast<float>(w.dp);
  state.beta = b;
  state.dischargeCoefficient = cf;
  state.expansionFactor = static_cast<float>(w.epsilon);
  state.flowCoefficient = root > 0 && std::fabs(cf / root) <= FLT_MAX ? cf / root : 0.0f;
  state.reynolds = static_cast<float>(w.reynolds);
  state.reynoldsForC = static_cast<float>(w.reynoldsForC);
  return nullptr;
}

}  // namespace

SolveOutcome FlowSolver::Solve(SolveOperation operation, const ComputeContext& context, const FlowInputs& in,
                               FlowState& state, MessageSink& messages, int* steps) const {
  int iterations = 0;
  if (steps) *steps = 0;
  auto refuse = [&messages](const char* text) {
    messages.ShowMessage(text, MessageKind::kRefusal);
    return SolveOutcome(SolveStatus::kNoSolution, text);
  };

  Work w = StartValues(operation, in, state);
  if (const char* refused = RefusedAtStart(w)) return refuse(refused);
  if (const char* refused = CommonStart(context, in, state, w)) return refuse(refused);

  // An early exit reports the C and epsilon of the solution before, which
  // the caller passed in.
  w.c = state.dischargeCoefficient;
  w.epsilon = state.expansionFactor;
  SolveStatus status = SolveStatus::kSolved;
  if (ZeroInput(w)) {
    messages.ShowMessage("Values may be inconsistent");
    status = SolveStatus::kZeroInput;
  } else {
    if (const char* refused = PrepareIteration(w)) return refuse(refused);
    const char* refused = Iterate(w, context, in, iterations);
    if (steps) *steps = iterations;
    if (refused) return refuse(refused);
  }
  if (const char* refused = Finish(w, state)) return refuse(refused);
  return status;
}

}  // namespace ventaro
