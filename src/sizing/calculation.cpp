#include "sizing/calculation.h"

#include <cmath>

#include "case/finite.h"
#include "engine/device_table.h"
#include "engine/loss_uncertainty.h"
#include "formats/number_text.h"

namespace ventaro {

namespace {

bool Positive(float v) { return v > 0 && std::isfinite(v); }

}  // namespace

std::string MissingForCalculation(const CaseRecord& r) {
  if (r.fluidType < fluid::kWater || r.fluidType > fluid::kGas || !Positive(r.inletPressure) ||
      !Positive(r.inletDensity) || !Positive(r.inletViscosity))
    return "Enter the fluid before Compute";
  if (!Positive(r.pipeDiameter) || !Positive(r.pipeDiameter20)) return "Enter the pipe before Compute";
  if (r.deviceType < device::kFlangeTaps || r.deviceType > device::kVenturiC ||
      !Positive(r.deviceExpansionFactor) || !Positive(r.limits.maxBeta))
    return "Enter the device before Compute";
  return {};
}

float RelativeRoughness(const CaseRecord& r) { return Finite(r.pipeRoughness / r.pipeDiameter20); }

bool CaseCalculated(const CaseRecord& r) {
  return MissingForCalculation(r).empty() && Positive(r.fullScaleFlow) && Positive(r.fullScaleDiffPressure) &&
         Positive(r.fullScaleReynolds) && Positive(r.maxDiffPressure) && Positive(r.workingBeta);
}

bool ReynoldsLow(const CaseRecord& r) { return 4 * r.minimumReynolds > r.fullScaleReynolds; }

void MainCalculationRun::Enter() {
  CaseRecord& r = record_;
  r.relativeRoughness = RelativeRoughness(r);
  if (r.calcFlowRatio == 0) r.calcFlowRatio = std::sqrt(0.5f);
  if (r.calcDiffPressureRatio == 0) r.calcDiffPressureRatio = 0.5f;
  // A case file may hold ratios the screen would never let through; bring
  // them into the same range silently, as an edit would.
  r.calcFlowRatio = std::fmax(std::fmin(r.calcFlowRatio, 1.0f), 0.3f);
  r.calcDiffPressureRatio = std::fmax(std::fmin(r.calcDiffPressureRatio, 1.0f), 0.09f);
  r.maxDiffPressure = r.fluidType < fluid::kSteam ? r.inletPressure : 0.25f * r.inletPressure;
  if (r.fullScaleDiffPressure == 0) r.fullScaleDiffPressure = r.maxDiffPressure / 10;
  if (r.workingBeta == 0) r.workingBeta = 0.6f;
  if (r.workingBeta > r.limits.maxBeta) {
    r.workingBeta = r.limits.maxBeta;
    messages_.ShowMessage("Too high Beta corrected");
  } else if (r.workingBeta < r.limits.minBeta) {
    r.workingBeta = r.limits.minBeta;
    messages_.ShowMessage("Too low Beta corrected");
  }
  mode = CalcMode::kComputeFlow;
  lastGood_ = r;
}

bool MainCalculationRun::Pass(int lastEditedLine) {
  if (Recompute(lastEditedLine)) {
    DeriveValues();
    lastGood_ = record_;
    return true;
  }
  record_ = lastGood_;
  return false;
}

FlowInputs FlowInputsOf(const CaseRecord& r) {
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

bool MainCalculationRun::Solve(std::string_view operation, float& flow, float& diffPressure, float& beta) {
  CaseRecord& r = record_;
  const FlowInputs in = FlowInputsOf(r);
  FlowState s;
  s.flow = flow;
  s.diffPressure = diffPressure;
  s.beta = beta;
  s.dischargeCoefficient = r.dischargeCoefficient;
  s.flowCoefficient = r.flowCoefficient;
  s.expansionFactor = r.expansionFactor;
  s.reynolds = r.calcReynolds;
  s.reynoldsForC = r.reynoldsForC;
  if (solver_.SolveFlow(operation, in, s, messages_) == SolveStatus::kNoSolution) return false;
  flow = s.flow;
  diffPressure = s.diffPressure;
  beta = s.beta;
  r.dischargeCoefficient = s.dischargeCoefficient;
  r.flowCoefficient = s.flowCoefficient;
  r.expansionFactor = s.expansionFactor;
  r.calcReynolds = s.reynolds;
  r.reynoldsForC = s.reynoldsForC;
  return true;
}

bool MainCalculationRun::BetaWithinLimits() const {
  const CaseRecord& r = record_;
  if (r.workingBeta > r.limits.maxBeta || r.workingBeta < r.limits.minBeta) {
    messages_.ShowMessage("Beta wrong");
    return false;
  }
  return true;
}

// The full-scale flow must lie between what the largest and the smallest
// beta of the device give at the calculation dp.
bool MainCalculationRun::ClampFlowToBetaLimits() {
  CaseRecord& r = record_;
  float dp = r.calcDiffPressure;
  float beta = r.limits.maxBeta;
  float qMax = r.calcFlow;
  if (!Solve("Flow", qMax, dp, beta)) return false;
  if (r.calcFlow > qMax) {
    r.calcFlow = qMax;
    messages_.ShowMessage("Too high flow corrected");
  }
  dp = r.calcDiffPressure;
  beta = r.limits.minBeta;
  float qMin = r.calcFlow;
  if (!Solve("Flow", qMin, dp, beta)) return false;
  if (r.calcFlow < qMin) {
    r.calcFlow = qMin;
    messages_.ShowMessage("Too low flow corrected");
  }
  return true;
}

bool MainCalculationRun::Recompute(int line) {
  CaseRecord& r = record_;
  float& q = r.calcFlow;
  float& dp = r.calcDiffPressure;
  float& ratioQ = r.calcFlowRatio;
  float& ratioDp = r.calcDiffPressureRatio;
  float& beta = r.workingBeta;

  // Refuse the quantities the pass divides by or takes the root of.
  bool usesFlow = line == 2 || line == 3 || (line == 4 && mode != CalcMode::kComputeFlow) ||
                  (line == 5 && mode != CalcMode::kComputeFlow) ||
                  (line >= 6 && line <= 8 && mode == CalcMode::kComputeDiffPressure);
  bool usesDp = line == 5 || (line == 4 && mode == CalcMode::kComputeBore) ||
                (line >= 6 && line <= 8 && mode == CalcMode::kComputeFlow);
  if (usesFlow && !Positive(r.fullScaleFlow)) {
    messages_.ShowMessage("Full scale flow must be above 0");
    return false;
  }
  if (usesDp && !Positive(r.fullScaleDiffPressure)) {
    messages_.ShowMessage("Full scale diff.press. must be above 0");
    return false;
  }
  if ((line == 7 && !Positive(r.workingBore)) || (line == 8 && !Positive(r.normalBore))) {
    messages_.ShowMessage("Bore diameter must be above 0");
    return false;
  }

  switch (line) {
    case 2:
    case 3:
      if (line == 2) {
        ratioQ = std::fmax(std::fmin(ratioQ, 1.0f), 0.3f);
        ratioDp = ratioQ * ratioQ;
      } else {
        ratioDp = std::fmax(std::fmin(ratioDp, 1.0f), 0.09f);
        ratioQ = std::sqrt(ratioDp);
      }
      q = r.fullScaleFlow * ratioQ;
      return Solve("Diff", q, dp, beta);

    case 4:
      q = r.fullScaleFlow * ratioQ;
      if (mode == CalcMode::kComputeDiffPressure) {
        if (!BetaWithinLimits()) return false;
        float p = r.maxDiffPressure * ratioDp;
        float b = beta;
        float qLimit = q;
        if (!Solve("Flow", qLimit, p, b)) return false;
        if (q > qLimit) {
          q = qLimit;
          messages_.ShowMessage("Too high flow corrected");
        }
        return Solve("Diff", q, dp, beta);
      }
      if (mode == CalcMode::kComputeBore) {
        if (r.fullScaleDiffPressure > r.maxDiffPressure) {
          messages_.ShowMessage("DiffFS wrong");
          return false;
        }
        dp = r.fullScaleDiffPressure * ratioDp;
        return ClampFlowToBetaLimits() && Solve("Beta", q, dp, beta);
      }
      return true;

    case 5:
      if (r.fullScaleDiffPressure > r.maxDiffPressure) {
        r.fullScaleDiffPressure = r.maxDiffPressure;
        messages_.ShowMessage("Too high diff.press. corrected");
      }
      dp = r.fullScaleDiffPressure * ratioDp;
      if (mode == CalcMode::kComputeFlow) {
        if (!BetaWithinLimits()) return false;
        return Solve("Flow", q, dp, beta);
      }
      q = r.fullScaleFlow * ratioQ;
      return ClampFlowToBetaLimits() && Solve("Beta", q, dp, beta);

    case 6:
    case 7:
    case 8:
      if (line == 7) {
        r.normalBore = r.workingBore / r.deviceExpansionFactor;
        beta = r.workingBore / r.pipeDiameter;
      } else if (line == 8) {
        r.workingBore = r.normalBore * r.deviceExpansionFactor;
        beta = r.workingBore / r.pipeDiameter;
      }
      if (beta > r.limits.maxBeta) {
        beta = r.limits.maxBeta;
        messages_.ShowMessage("Too high Beta corrected");
      } else if (beta < r.limits.minBeta) {
        beta = r.limits.minBeta;
        messages_.ShowMessage("Too low Beta corrected");
      }
      if (mode == CalcMode::kComputeFlow) {
        if (r.fullScaleDiffPressure > r.maxDiffPressure) {
          messages_.ShowMessage("DiffFS wrong");
          return false;
        }
        dp = r.fullScaleDiffPressure * ratioDp;
        return Solve("Flow", q, dp, beta);
      }
      if (mode == CalcMode::kComputeDiffPressure) {
        q = r.fullScaleFlow * ratioQ;
        float p = r.maxDiffPressure * ratioDp;
        float betaLow = beta;
        if (!Solve("Beta", q, p, betaLow)) return false;
        if (beta < betaLow) {
          beta = betaLow;
          messages_.ShowMessage("Too low beta corrected");
        }
        return Solve("Diff", q, dp, beta);
      }
      return true;

    default:
      return true;
  }
}

void MainCalculationRun::DeriveValues() {
  CaseRecord& r = record_;
  r.fullScaleFlow = Finite(r.calcFlow / r.calcFlowRatio);
  r.fullScaleDiffPressure = Finite(r.calcDiffPressure / r.calcDiffPressureRatio);
  r.fullScaleVelocity = Finite(1.27324f * r.fullScaleFlow / (r.pipeDiameter * r.pipeDiameter * r.inletDensity));
  r.fullScaleReynolds = Finite(r.fullScaleVelocity * r.pipeDiameter * r.inletDensity / r.inletViscosity);
  r.minimumReynolds = MinimumReynolds(r.workingBeta, r.pipeDiameter, r.deviceType);
  if (r.calcReynolds < r.reynoldsForC) messages_.ShowMessage("Used lowest permitted ReD to calc. C");
  r.workingBore = r.workingBeta * r.pipeDiameter;
  r.normalBore = Finite(r.workingBore / r.deviceExpansionFactor);
  r.diffPressureRatio = Finite(r.fullScaleDiffPressure / r.inletPressure);
}

bool MainCalculationRun::Leave(Questions& questions, const UnitSet& units) {
  CaseRecord& r = record_;
  // Without a good pass there are no results to hold against the limits.
  if (!CaseCalculated(r)) return true;
  if (r.fullScaleReynolds > r.limits.maxReynolds &&
      !questions.AskContinue("Max Reynolds' number = " + NumberText(r.limits.maxReynolds)))
    return false;
  if (ReynoldsLow(r)) messages_.ShowMessage("ReD low");
  if (r.limits.minBore > r.normalBore &&
      !questions.AskContinue("Minimum bore = " + NumberText(ToDisplay(units, QuantityKind::kLength, r.limits.minBore)) +
                             " " + units.lengthUnit))
    return false;
  r.maxRelativeRoughness = MaxRelativeRoughness(r.workingBeta, r.deviceType);
  if (r.relativeRoughness > r.maxRelativeRoughness &&
      !questions.AskContinue("Maximum roughness = " + NumberText(r.maxRelativeRoughness)))
    return false;
  PressureLossResult loss = PressureLoss(r.deviceType, r.flowCoefficient, r.workingBeta, r.fullScaleDiffPressure,
                                         r.inletDensity, r.fullScaleVelocity);
  r.pressureLoss = loss.loss;
  r.lossCoefficient = loss.lossCoefficient;
  return true;
}

bool ComputeLoadedCase(CaseRecord& record, const UnitSet& units, FlowSolver& solver, MessageSink& messages,
                       Questions& questions) {
  MainCalculationRun calc(record, solver, messages);
  calc.Enter();
  if (!calc.Pass(6)) return false;
  return calc.Leave(questions, units) && CaseCalculated(record);
}

}  // namespace ventaro
