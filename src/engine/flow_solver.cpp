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

bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

}  // namespace

// Messages for states without a solution; each fits a one-line popup.
namespace solver_message {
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
}  // namespace solver_message

SolveStatus FlowSolver::SolveFlow(SolveOperation operation, const FlowInputs& in, FlowState& state,
                                  MessageSink& messages) {
  namespace msg = solver_message;
  lastIterations_ = 0;
  auto refuse = [&messages](const char* text) {
    messages.ShowMessage(text);
    return SolveStatus::kNoSolution;
  };

  double flow = state.flow;
  double dp = state.diffPressure;
  double beta = state.beta;
  const double d = in.pipeDiameter;
  const double rho = in.inletDensity;
  const double mu = in.inletViscosity;
  const double p1 = in.inletPressure;
  const double kappa = in.isentropicExponent;
  const DeviceKind type = in.deviceType;
  const FluidKind fluid = in.fluidType;
  const bool isFlow = operation == SolveOperation::kFlow;
  const bool isBeta = operation == SolveOperation::kBeta;
  const bool isDiff = operation == SolveOperation::kDiff;

  // States the common start cannot even evaluate.
  for (double v : {flow, dp, beta, d, rho, mu, p1, kappa})
    if (!std::isfinite(v)) return refuse(msg::kNotANumber);
  if (!(d > 0)) return refuse(msg::kPipeDiameter);
  if (!(rho > 0)) return refuse(msg::kDensity);
  if (!(mu > 0)) return refuse(msg::kViscosity);
  if (beta < 0 || beta >= 1) return refuse(msg::kBeta);
  // The solved quantity only brings its start value; one that cannot be
  // evaluated starts from 0 instead.
  if (isFlow && flow < 0) flow = 0;
  if (isDiff && (dp < 0 || (!IsLiquid(fluid) && dp >= p1))) dp = 0;
  if (flow < 0) return refuse(msg::kNegativeFlow);
  if (dp < 0) return refuse(msg::kNegativeDiff);

  // Common start.
  double reD = flow / (d * mu) * kFourOverPi;
  double reynolds = reD;
  double reynoldsForC = reD;
  const float reDMin = MinimumReynolds(state.beta, in.pipeDiameter, type, in.edition);
  if (reDMin > reD) {
    reD = reDMin;
    reynoldsForC = reDMin;
  }
  if (!FitsFloat(reynolds)) return refuse(msg::kRange);
  double k = 8 * std::pow(flow / (kPi * d * d), 2) / rho;

  double c = c_;
  double epsilon = epsilon_;
  SolveStatus status = SolveStatus::kSolved;
  bool zeroInput = false;

  if (isFlow && dp == 0) {
    flow = 0;
    zeroInput = true;
  } else if (isBeta && (flow == 0 || dp == 0)) {
    flow = 0;
    dp = 0;
    zeroInput = true;
  } else if (isDiff && flow == 0) {
    dp = 0;
    zeroInput = true;
  }
  if (zeroInput) {
    messages.ShowMessage("Values may be inconsistent");
    status = SolveStatus::kZeroInput;
  }

  if (status == SolveStatus::kSolved) {
    if (!isBeta && beta == 0) return refuse(msg::kBeta);
    if (!IsLiquid(fluid)) {
      if (!(kappa > 1)) return refuse(msg::kKappa);
      if (!(p1 > 0)) return refuse(msg::kInletPressure);
      if (!isDiff && dp >= p1) return refuse(msg::kDiffAboveInlet);
    }

    const double b4 = beta * beta * beta * beta;
    double* solved = isFlow ? &flow : isBeta ? &beta : &dp;
    if (isFlow) {
      k = d * d * std::sqrt(b4 / (1 - b4)) * std::sqrt(dp * rho) * kFlowConstant;
    } else if (isBeta) {
      k = dp / k;
    } else {
      k = (1 - b4) / b4 * k;
    }
    if (!std::isfinite(k) || !(k > 0)) return refuse(msg::kRange);

    DischargeEvaluator discharge(fluid, p1, d, kappa, type, in.edition);
    bool converged = false;
    while (lastIterations_ < kMaxIterations) {
      ++lastIterations_;
      const double old = *solved;
      if (isFlow) {
        reD = flow / (d * mu) * kFourOverPi;
        reynolds = reynoldsForC = reD;
        if (reDMin > reD) {
          reD = reDMin;
          reynoldsForC = reDMin;
        }
      }
      const DischargeResult r = discharge.At(beta, dp, reD);
      if (!r.valid) return refuse(r.epsilon == 0 ? msg::kEpsilon : msg::kRange);
      if (!(r.c > 0)) return refuse(msg::kCoefficient);
      c = r.c;
      epsilon = r.epsilon;
      const double ce = c * epsilon;
      if (isFlow) {
        flow = ce * k;
      } else if (isBeta) {
        beta = std::pow(k * ce * ce + 1, -0.25);
      } else {
        dp = k / (ce * ce);
        // The next step needs dp below p1 for a compressible fluid.
        if (!IsLiquid(fluid) && dp >= p1) return refuse(msg::kEpsilon);
      }
      if (!FitsFloat(*solved) || !(*solved > 0) || (isBeta && !(beta < 1))) return refuse(msg::kRange);
      if (std::fabs(*solved - old) / *solved <= kBound) {
        converged = true;
        break;
      }
    }
    if (!converged) return refuse(msg::kNoConvergence);
  }

  // Finish: nothing is written unless every output fits a 32-bit float.
  for (double v : {flow, dp, reynolds, reynoldsForC, c, epsilon})
    if (!FitsFloat(v)) return refuse(msg::kRange);
  const float b = static_cast<float>(beta);
  const float cf = static_cast<float>(c);
  const float root = std::sqrt(1.0f - b * b * b * b);
  const float flowCoefficient = root > 0 && std::fabs(cf / root) <= FLT_MAX ? cf / root : 0.0f;
  c_ = c;
  epsilon_ = epsilon;
  state.flow = static_cast<float>(flow);
  state.diffPressure = static_cast<float>(dp);
  state.beta = b;
  state.dischargeCoefficient = cf;
  state.expansionFactor = static_cast<float>(epsilon);
  state.flowCoefficient = flowCoefficient;
  state.reynolds = static_cast<float>(reynolds);
  state.reynoldsForC = static_cast<float>(reynoldsForC);
  return status;
}

}  // namespace ventaro
