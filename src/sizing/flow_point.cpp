#include "sizing/flow_point.h"

#include <cmath>

#include "core/finite.h"
#include "engine/loss_uncertainty.h"
#include "sizing/edition_results.h"
#include "sizing/solve_case.h"

namespace ventaro {

float DensitySdev(const CaseRecord& r) {
  return DensityDeviation(r.inletPressureSdev, r.inletTemperatureSdev, r.inletTemperature, r.baseDensitySdev);
}

namespace {

// The uncertainty of the flow at one point, in %.
struct PointUncertainty {
  float sC = 0, sEps = 0;  // of C and epsilon, by the context's edition
  float sDp = 0;           // of the transmitter, a percentage of its span
  float sRho = 0;          // of the inlet density
  float sFlow = 0;         // the six components combined
};

// The one combination of the uncertainties, at dp with the Reynolds number
// C and epsilon are taken at: page 2 takes the ReD used for C, the
// calculator the real flow's own. Inline: batch tables solve the points by the thousand.
inline PointUncertainty Uncertainty(const CaseRecord& r, float dp, float reynolds, const ComputeContext& context) {
  PointUncertainty u;
  const CoefficientUncertainty cu = CaseCoefficientUncertainties(r, dp, reynolds, context);
  u.sC = cu.c;
  u.sEps = cu.epsilon;
  u.sDp = Finite(r.diffPressureSdev * r.fullScaleDiffPressure / dp);
  u.sRho = DensitySdev(r);
  u.sFlow = FlowUncertainty(u.sC, u.sEps, r.workingBeta, r.pipeDiameterSdev, r.boreSdev, u.sDp, u.sRho);
  return u;
}

}  // namespace

FlowPoint ComputeFlowPoint(const CaseRecord& r, FlowSolver& solver, MessageSink& messages, float dpFraction,
                           const ComputeContext& context) {
  FlowPoint pt;
  pt.dp = dpFraction * r.fullScaleDiffPressure;
  pt.ratio = std::sqrt(pt.dp / r.fullScaleDiffPressure);
  pt.indicatedFlow = pt.ratio * r.fullScaleFlow;
  // The indicated flow is the start value; a refused solve leaves it as the real flow.
  const CaseSolution solution =
      SolveCase(r, SolveOperation::kFlow, {pt.indicatedFlow, pt.dp, r.workingBeta}, context, solver, messages);
  const FlowState& s = solution.state;
  pt.status = solution.outcome();
  pt.realFlow = s.flow;
  pt.dischargeCoefficient = s.dischargeCoefficient;
  pt.flowCoefficient = s.flowCoefficient;
  pt.expansionFactor = s.expansionFactor;
  pt.reynolds = s.reynolds;
  pt.reynoldsUsed = s.reynoldsForC;
  if (pt.reynoldsUsed > pt.reynolds) messages.ShowMessage("Minimum permitted Re used", MessageKind::kNote);
  // Page 2 takes the uncertainties at the ReD C was computed with.
  const PointUncertainty u = Uncertainty(r, pt.dp, pt.reynoldsUsed, context);
  pt.sC = u.sC;
  pt.sEps = u.sEps;
  pt.sDp = u.sDp;
  pt.sFlow = u.sFlow;
  pt.error = Finite(100 * pt.realFlow / pt.indicatedFlow - 100);
  if (std::fabs(pt.error) < 0.001f) pt.error = 0;
  return pt;
}

std::array<FlowPoint, 4> ComputeFlowPoints(const CaseRecord& r, FlowSolver& solver, MessageSink& messages,
                                           const ComputeContext& context) {
  std::array<FlowPoint, 4> points;
  for (std::size_t i = 0; i < points.size(); ++i)
    points[i] = ComputeFlowPoint(r, solver, messages, kFlowPointFractions[i], context);
  return points;
}

namespace {

// The calculator's solves: the flow at dp from the current real flow, the dp
// of a flow from the current dp. A refused solve gives its start value back.
class CalculatorSolves {
 public:
  CalculatorSolves(CalculatorPoint& point, const CaseRecord& record, const ComputeContext& context, FlowSolver& solver,
                   MessageSink& messages)
      : p_(point), r_(record), context_(context), solver_(solver), messages_(messages) {}

  float FlowAt(float dp) { return Solve(SolveOperation::kFlow, {p_.realFlow, dp, r_.workingBeta}).flow; }
  float DiffFor(float flow) {
    return Solve(SolveOperation::kDiff, {flow, p_.diffPressure, r_.workingBeta}).diffPressure;
  }
  // Ok, or the reason of the first solve that had no solution.
  const Status& status() const { return status_; }

 private:
  FlowState Solve(SolveOperation operation, const FlowQuantities& start) {
    const CaseSolution s = SolveCase(r_, operation, start, context_, solver_, messages_);
    if (s.solved())
      p_.reynoldsForC = s.state.reynoldsForC;
    else if (status_.ok())
      status_ = s.outcome();
    return s.state;
  }

  CalculatorPoint& p_;
  const CaseRecord& r_;
  const ComputeContext& context_;
  FlowSolver& solver_;
  MessageSink& messages_;
  Status status_;
};

}  // namespace

Status RecalculatePoint(CalculatorPoint& p, CalculatorInput typed, const CaseRecord& r, FlowSolver& solver,
                        MessageSink& messages, const ComputeContext& context) {
  using In = CalculatorInput;
  const float fs = r.fullScaleFlow, fsDp = r.fullScaleDiffPressure, dpMax = r.maxDiffPressure;
  CalculatorSolves solve(p, r, context, solver, messages);
  p.reynoldsForC = r.reynoldsForC;
  // A typed value brought to a limit is said so. A value already at its
  // limit that only the square law's rounding moves past it is put back
  // without a word, or the message would come back on every pass.
  auto raise = [&](float& value, float low, const char* text) {
    if (!(value < low)) return;
    if (value < low * (1 - 1E-6f)) messages.ShowMessage(text, MessageKind::kCorrection);
    value = low;
  };
  auto lower = [&](float& value, float high, const char* text) {
    if (!(value > high)) return;
    if (value > high * (1 + 1E-6f)) messages.ShowMessage(text, MessageKind::kCorrection);
    value = high;
  };
  switch (typed) {
    case In::kRealFlow: {
      raise(p.realFlow, 0.1f * fs, "Too low flow corrected");
      const float qMax = solve.FlowAt(dpMax);
      lower(p.realFlow, qMax, "Too high flow corrected");
      p.diffPressure = solve.DiffFor(p.realFlow);
      p.indicatedFlow = fs * std::sqrt(p.diffPressure / fsDp);
      p.flowFraction = p.indicatedFlow / fs;
      break;
    }
    case In::kIndicatedFlow:
    case In::kFlowFraction:
      if (typed == In::kIndicatedFlow) {
        raise(p.indicatedFlow, 0.1f * fs, "Too low flow corrected");
        p.flowFraction = p.indicatedFlow / fs;
      } else {
        raise(p.flowFraction, 0.1f, "Too low flow corrected");
      }
      p.indicatedFlow = fs * p.flowFraction;
      p.diffPressure = fsDp * p.flowFraction * p.flowFraction;
      // Above the largest dp the flow is more than the meter can show.
      lower(p.diffPressure, dpMax, "Too high flow corrected");
      p.realFlow = solve.FlowAt(p.diffPressure);
      p.flowFraction = std::sqrt(p.diffPressure / fsDp);
      p.indicatedFlow = fs * p.flowFraction;
      break;
    case In::kDiffPressureFraction:
    case In::kDiffPressure:
      if (typed == In::kDiffPressureFraction) p.diffPressure = p.dpFraction * fsDp;
      lower(p.diffPressure, dpMax, "Too high diff.press. corrected");
      raise(p.diffPressure, 0.01f * fsDp, "Too low diff.press. corrected");
      p.indicatedFlow = fs * std::sqrt(p.diffPressure / fsDp);
      p.flowFraction = p.indicatedFlow / fs;
      p.realFlow = solve.FlowAt(p.diffPressure);
      break;
  }
  p.dpFraction = p.diffPressure / fsDp;
  p.realReynolds = Finite(1.27324f * p.realFlow / (r.pipeDiameter * r.inletViscosity));
  // The limits hold for the flow's own Reynolds number; the one used for C
  // has already been raised to the minimum and could never fall below it.
  if (p.realReynolds > r.limits.maxReynolds) messages.ShowMessage("ReD above maximum limit");
  if (p.realReynolds < r.minimumReynolds) messages.ShowMessage("ReD below minimum limit");

  // The calculator takes the uncertainties at the real flow's own ReD.
  const PointUncertainty u = Uncertainty(r, p.diffPressure, p.realReynolds, context);
  p.sC = u.sC;
  p.sEps = u.sEps;
  p.sDp = u.sDp;
  p.sRho = u.sRho;
  p.sFlow = u.sFlow;
  return solve.status();
}

}  // namespace ventaro
