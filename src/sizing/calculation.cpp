#include "sizing/calculation.h"

#include <cmath>

#include "core/finite.h"
#include "engine/device_table.h"
#include "engine/loss_uncertainty.h"
#include "fluids/water_steam.h"
#include "formats/case_file.h"
#include "formats/number_text.h"
#include "sizing/fluid_physics.h"
#include "sizing/gas_composition.h"

namespace ventaro {

namespace {

bool Positive(float v) { return v > 0 && std::isfinite(v); }
bool NotNegative(float v) { return v >= 0 && std::isfinite(v); }

// A value and its limit that agree to the six significant digits the screen
// shows are the same value: a limit the solver or a unit conversion gives
// back a few bits off must not count as crossed, or its correction would
// come back on every pass while the screen shows exactly the limit.
bool SameAsShown(float value, float limit) { return RoundSignificant(value, 6) == RoundSignificant(limit, 6); }

// Brings value down (LowerTo) or up (RaiseTo) to limit; true when it lay
// beyond the limit as shown, so that the caller reports the correction. A
// value a hair beyond the limit becomes the limit itself without a word.
bool LowerTo(float& value, float limit) {
  if (!(value > limit)) return false;
  const bool beyond = !SameAsShown(value, limit);
  value = limit;
  return beyond;
}

bool RaiseTo(float& value, float limit) {
  if (!(value < limit)) return false;
  const bool beyond = !SameAsShown(value, limit);
  value = limit;
  return beyond;
}

// The dp ratio for a flow ratio and back, kept inside the screen's range.
void FlowRatioRule(CaseRecord& r) {
  r.calcFlowRatio = std::fmax(std::fmin(r.calcFlowRatio, 1.0f), 0.3f);
  r.calcDiffPressureRatio = r.calcFlowRatio * r.calcFlowRatio;
}

void DiffPressureRatioRule(CaseRecord& r) {
  r.calcDiffPressureRatio = std::fmax(std::fmin(r.calcDiffPressureRatio, 1.0f), 0.09f);
  r.calcFlowRatio = std::sqrt(r.calcDiffPressureRatio);
}

bool OutOfRange(float v, float low) { return !(v >= low && v <= 1); }

constexpr std::int16_t QuantityNumber(QuantityKind kind) { return static_cast<std::int16_t>(kind); }

// The corrections of a ratio, in % as the screen shows it.
void SayRatioCorrected(MessageSink& messages, bool flow, float asked, const CaseRecord& r) {
  messages.ShowCorrection(flow ? kFlowRatioCorrectedText : kDiffPressureRatioCorrectedText,
                          {flow ? "flow ratio" : "dp ratio", QuantityNumber(QuantityKind::kPercent), 100 * asked,
                           100 * (flow ? r.calcFlowRatio : r.calcDiffPressureRatio),
                           flow ? "between 30 and 100 %" : "between 9 and 100 %"});
}

void SayBetaCorrected(MessageSink& messages, const char* text, float asked, float used, const char* reason) {
  messages.ShowCorrection(text, {"beta", 0, asked, used, reason});
}

// A full-scale flow brought to what a limit allows, said as the full-scale
// value whatever the calculation point.
void SayFlowCorrected(MessageSink& messages, const char* text, const CaseRecord& r, float askedCalc, float usedCalc,
                      std::string reason) {
  messages.ShowCorrection(text,
                          {"full-scale flow", QuantityNumber(QuantityKind::kFlow), Finite(askedCalc / r.calcFlowRatio),
                           Finite(usedCalc / r.calcFlowRatio), std::move(reason)});
}

}  // namespace

Status ReadyForCalculation(const CaseRecord& r) {
  if (!IsKnownFluid(r.fluidType) || !Positive(r.inletPressure) || !Positive(r.inletDensity) ||
      !Positive(r.inletViscosity))
    return Status::Refused("Enter the fluid before Compute");
  if (!Positive(r.pipeDiameter) || !Positive(r.pipeDiameter20)) return Status::Refused("Enter the pipe before Compute");
  if (!IsKnownDevice(r.deviceType) || !Positive(r.deviceExpansionFactor) || !Positive(r.limits.maxBeta))
    return Status::Refused("Enter the device before Compute");
  return {};
}

float RelativeRoughness(const CaseRecord& r) { return Finite(r.pipeRoughness / r.pipeDiameter20); }

Status CalculatedResults(const CaseRecord& r) {
  if (Status ready = ReadyForCalculation(r); !ready.ok()) return ready;
  if (!Positive(r.fullScaleFlow)) return Status::Refused("the full-scale flow is not above 0");
  if (!Positive(r.fullScaleDiffPressure)) return Status::Refused("the full-scale dp is not above 0");
  if (!Positive(r.fullScaleReynolds)) return Status::Refused("the full-scale Reynolds number is not above 0");
  if (!Positive(r.maxDiffPressure)) return Status::Refused("the largest dp is not above 0");
  if (!Positive(r.workingBeta)) return Status::Refused("beta is not above 0");
  return {};
}

bool ReynoldsLow(const CaseRecord& r) { return 4 * r.minimumReynolds > r.fullScaleReynolds; }

std::optional<float> FlashingPressure(const CaseRecord& r) {
  if (r.fluidType == FluidKind::kWater) return SaturationPressure(r.inletTemperature);
  if (r.fluidType == FluidKind::kLiquid) return std::fmax(r.liquidVapourPressure, 0.0f);
  return std::nullopt;
}

bool Flashes(const CaseRecord& r) {
  const std::optional<float> limit = FlashingPressure(r);
  return limit && r.fullScaleDiffPressure > 0 && r.inletPressure - r.fullScaleDiffPressure <= *limit;
}

Status MainCalculationRun::Enter() {
  CaseRecord& r = record_;
  // A gas computed from its composition, once before the solves and only when the
  // composition or a state changed since (a case just loaded counts as changed).
  Status gas = UpdateGasFromComposition(r, messages_);
  r.relativeRoughness = RelativeRoughness(r);
  if (r.calcFlowRatio == 0) r.calcFlowRatio = std::sqrt(0.5f);
  if (r.calcDiffPressureRatio == 0) r.calcDiffPressureRatio = 0.5f;
  // A case file may hold a ratio the screen would never let through. It is
  // corrected by the rule of its own input, as if it had been typed, and said
  // so: nobody sees it change on the screen.
  if (OutOfRange(r.calcFlowRatio, 0.3f)) {
    const float asked = r.calcFlowRatio;
    FlowRatioRule(r);
    SayRatioCorrected(messages_, true, asked, r);
  } else if (OutOfRange(r.calcDiffPressureRatio, 0.09f)) {
    const float asked = r.calcDiffPressureRatio;
    DiffPressureRatioRule(r);
    SayRatioCorrected(messages_, false, asked, r);
  }
  r.maxDiffPressure = IsLiquid(r.fluidType) ? r.inletPressure : 0.25f * r.inletPressure;
  if (r.fullScaleDiffPressure == 0) r.fullScaleDiffPressure = r.maxDiffPressure / 10;
  if (r.workingBeta == 0) r.workingBeta = 0.6f;
  if (const float asked = r.workingBeta; LowerTo(r.workingBeta, r.limits.maxBeta))
    SayBetaCorrected(messages_, "Too high Beta corrected", asked, r.workingBeta, "the device's largest");
  else if (RaiseTo(r.workingBeta, r.limits.minBeta))
    SayBetaCorrected(messages_, "Too low Beta corrected", asked, r.workingBeta, "the device's smallest");
  mode = CalcMode::kComputeFlow;
  lastGood_ = r;
  return gas;
}

Status MainCalculationRun::Pass(EditedInput edited) {
  Status done = Recompute(edited);
  if (done.ok()) {
    DeriveValues();
    lastGood_ = record_;
    return done;
  }
  record_ = lastGood_;
  return done;
}

Status MainCalculationRun::Refuse(const char* text) {
  messages_.ShowMessage(text, MessageKind::kRefusal);
  return Status::Refused(text);
}

Status MainCalculationRun::Solve(SolveOperation operation, float& flow, float& diffPressure, float& beta) {
  const CaseSolution s = SolveCase(record_, operation, {flow, diffPressure, beta}, context_, solver_, messages_);
  if (!s.solved()) return s.outcome();
  flow = s.state.flow;
  diffPressure = s.state.diffPressure;
  beta = s.state.beta;
  KeepCoefficients(record_, s.state);
  return {};
}

Status MainCalculationRun::BetaWithinLimits() {
  CaseRecord& r = record_;
  if (LowerTo(r.workingBeta, r.limits.maxBeta) || RaiseTo(r.workingBeta, r.limits.minBeta)) return Refuse("Beta wrong");
  return {};
}

Status MainCalculationRun::DiffPressureWithinLimit() {
  CaseRecord& r = record_;
  if (LowerTo(r.fullScaleDiffPressure, r.maxDiffPressure)) return Refuse("DiffFS wrong");
  return {};
}

// The full-scale flow must lie between what the largest and the smallest
// beta of the device give at the calculation dp.
Status MainCalculationRun::ClampFlowToBetaLimits() {
  CaseRecord& r = record_;
  float dp = r.calcDiffPressure;
  float beta = r.limits.maxBeta;
  float qMax = r.calcFlow;
  if (Status s = Solve(SolveOperation::kFlow, qMax, dp, beta); !s.ok()) return s;
  if (const float asked = r.calcFlow; LowerTo(r.calcFlow, qMax))
    SayFlowCorrected(messages_, "Too high flow corrected", r, asked, r.calcFlow,
                     "beta at its limit " + FileNumberText(r.limits.maxBeta));
  dp = r.calcDiffPressure;
  beta = r.limits.minBeta;
  float qMin = r.calcFlow;
  if (Status s = Solve(SolveOperation::kFlow, qMin, dp, beta); !s.ok()) return s;
  if (const float asked = r.calcFlow; RaiseTo(r.calcFlow, qMin))
    SayFlowCorrected(messages_, "Too low flow corrected", r, asked, r.calcFlow,
                     "beta at its limit " + FileNumberText(r.limits.minBeta));
  return {};
}

Status MainCalculationRun::Recompute(EditedInput edited) {
  using In = EditedInput;
  CaseRecord& r = record_;
  float& q = r.calcFlow;
  float& dp = r.calcDiffPressure;
  float& ratioQ = r.calcFlowRatio;
  float& ratioDp = r.calcDiffPressureRatio;
  float& beta = r.workingBeta;
  const bool bore = edited == In::kBeta || edited == In::kWorkingBore || edited == In::kNormalBore;

  // Refuse the negative quantities, which no flow can have and under which
  // the solver would not end. A zero goes on to the clamps and the solver's
  // own "Values may be inconsistent".
  bool usesFlow = edited == In::kFlowRatio || edited == In::kDiffPressureRatio ||
                  (edited == In::kFullScaleFlow && mode != CalcMode::kComputeFlow) ||
                  (edited == In::kFullScaleDiffPressure && mode != CalcMode::kComputeFlow) ||
                  (bore && mode == CalcMode::kComputeDiffPressure);
  bool usesDp = edited == In::kFullScaleDiffPressure ||
                (edited == In::kFullScaleFlow && mode == CalcMode::kComputeBore) ||
                (bore && mode == CalcMode::kComputeFlow);
  if (usesFlow && !NotNegative(r.fullScaleFlow)) return Refuse("Full scale flow must not be negative");
  if (usesDp && !NotNegative(r.fullScaleDiffPressure)) return Refuse("Full scale diff.press. must not be negative");
  if ((edited == In::kWorkingBore && !NotNegative(r.workingBore)) ||
      (edited == In::kNormalBore && !NotNegative(r.normalBore)))
    return Refuse("Bore diameter must not be negative");

  switch (edited) {
    case In::kFlowRatio:
    case In::kDiffPressureRatio:
      // A typed ratio outside its range is corrected and said so, as every
      // other correction is: the square law must not move it unannounced.
      if (edited == In::kFlowRatio) {
        const float asked = r.calcFlowRatio;
        FlowRatioRule(r);
        if (OutOfRange(asked, 0.3f)) SayRatioCorrected(messages_, true, asked, r);
      } else {
        const float asked = r.calcDiffPressureRatio;
        DiffPressureRatioRule(r);
        if (OutOfRange(asked, 0.09f)) SayRatioCorrected(messages_, false, asked, r);
      }
      q = r.fullScaleFlow * ratioQ;
      return Solve(SolveOperation::kDiff, q, dp, beta);

    case In::kFullScaleFlow:
      q = r.fullScaleFlow * ratioQ;
      if (mode == CalcMode::kComputeDiffPressure) {
        if (Status s = BetaWithinLimits(); !s.ok()) return s;
        float p = r.maxDiffPressure * ratioDp;
        float b = beta;
        float qLimit = q;
        if (Status s = Solve(SolveOperation::kFlow, qLimit, p, b); !s.ok()) return s;
        const bool atLimit = q >= qLimit;
        if (const float asked = q; LowerTo(q, qLimit))
          SayFlowCorrected(messages_, "Too high flow corrected", r, asked, q, "dp at its limit");
        if (Status s = Solve(SolveOperation::kDiff, q, dp, beta); !s.ok()) return s;
        // The flow of the limit gives the limit back, not the solver's last bits of it.
        if (atLimit) dp = p;
        return {};
      }
      if (mode == CalcMode::kComputeBore) {
        if (Status s = DiffPressureWithinLimit(); !s.ok()) return s;
        dp = r.fullScaleDiffPressure * ratioDp;
        if (Status s = ClampFlowToBetaLimits(); !s.ok()) return s;
        return Solve(SolveOperation::kBeta, q, dp, beta);
      }
      return {};

    case In::kFullScaleDiffPressure:
      if (const float asked = r.fullScaleDiffPressure; LowerTo(r.fullScaleDiffPressure, r.maxDiffPressure))
        messages_.ShowCorrection(
            "Too high diff.press. corrected",
            {"full-scale dp", QuantityNumber(QuantityKind::kDiffPressure), asked, r.fullScaleDiffPressure,
             IsLiquid(r.fluidType) ? "at most the inlet pressure" : "at most a quarter of the inlet pressure"});
      dp = r.fullScaleDiffPressure * ratioDp;
      if (mode == CalcMode::kComputeFlow) {
        if (Status s = BetaWithinLimits(); !s.ok()) return s;
        return Solve(SolveOperation::kFlow, q, dp, beta);
      }
      q = r.fullScaleFlow * ratioQ;
      if (Status s = ClampFlowToBetaLimits(); !s.ok()) return s;
      return Solve(SolveOperation::kBeta, q, dp, beta);

    case In::kBeta:
    case In::kWorkingBore:
    case In::kNormalBore:
      if (edited == In::kWorkingBore) {
        r.normalBore = r.workingBore / r.deviceExpansionFactor;
        beta = r.workingBore / r.pipeDiameter;
      } else if (edited == In::kNormalBore) {
        r.workingBore = r.normalBore * r.deviceExpansionFactor;
        beta = r.workingBore / r.pipeDiameter;
      }
      if (const float asked = beta; LowerTo(beta, r.limits.maxBeta))
        SayBetaCorrected(messages_, "Too high Beta corrected", asked, beta, "the device's largest");
      else if (RaiseTo(beta, r.limits.minBeta))
        SayBetaCorrected(messages_, "Too low Beta corrected", asked, beta, "the device's smallest");
      if (mode == CalcMode::kComputeFlow) {
        if (Status s = DiffPressureWithinLimit(); !s.ok()) return s;
        dp = r.fullScaleDiffPressure * ratioDp;
        return Solve(SolveOperation::kFlow, q, dp, beta);
      }
      if (mode == CalcMode::kComputeDiffPressure) {
        q = r.fullScaleFlow * ratioQ;
        float p = r.maxDiffPressure * ratioDp;
        float betaLow = beta;
        if (Status s = Solve(SolveOperation::kBeta, q, p, betaLow); !s.ok()) return s;
        if (const float asked = beta; RaiseTo(beta, betaLow))
          SayBetaCorrected(messages_, "Too low beta corrected", asked, beta, "the smallest within the largest dp");
        return Solve(SolveOperation::kDiff, q, dp, beta);
      }
      return {};
  }
  return {};
}

void MainCalculationRun::DeriveValues() {
  CaseRecord& r = record_;
  r.fullScaleFlow = Finite(r.calcFlow / r.calcFlowRatio);
  // A full-scale dp that gives the calculation dp exactly is kept: dividing
  // back may land a bit off, and a case loaded from its file (which computes
  // from this dp) would then not be the case that was saved.
  if (Finite(r.fullScaleDiffPressure * r.calcDiffPressureRatio) != r.calcDiffPressure)
    r.fullScaleDiffPressure = Finite(r.calcDiffPressure / r.calcDiffPressureRatio);
  // A dp solved at the limit stays the limit, whatever the division's last bit.
  if (SameAsShown(r.fullScaleDiffPressure, r.maxDiffPressure)) r.fullScaleDiffPressure = r.maxDiffPressure;
  r.fullScaleVelocity = Finite(1.27324f * r.fullScaleFlow / (r.pipeDiameter * r.pipeDiameter * r.inletDensity));
  r.fullScaleReynolds = Finite(r.fullScaleVelocity * r.pipeDiameter * r.inletDensity / r.inletViscosity);
  r.minimumReynolds = MinimumReynolds(r.workingBeta, r.pipeDiameter, r.deviceType, context_);
  if (r.calcReynolds < r.reynoldsForC) messages_.ShowMessage("Used lowest permitted ReD to calc. C");
  r.workingBore = r.workingBeta * r.pipeDiameter;
  r.normalBore = Finite(r.workingBore / r.deviceExpansionFactor);
  r.diffPressureRatio = Finite(r.fullScaleDiffPressure / r.inletPressure);
}

namespace {

class DiscardMessages : public MessageSink {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
};

// The main-calculation fields of a case: its inputs and the results of its
// passes. The roughness limit and the pressure loss are the leaving checks'
// own, which a pass never computes: they stay as the last completed leaving
// left them, so that a question answered "N" does not clear them.
void CopyCalculation(const CaseRecord& from, CaseRecord& to) {
  to.calcFlowRatio = from.calcFlowRatio;
  to.calcDiffPressureRatio = from.calcDiffPressureRatio;
  to.fullScaleFlow = from.fullScaleFlow;
  to.fullScaleDiffPressure = from.fullScaleDiffPressure;
  to.workingBeta = from.workingBeta;
  to.maxDiffPressure = from.maxDiffPressure;
  to.relativeRoughness = from.relativeRoughness;
  to.calcFlow = from.calcFlow;
  to.calcDiffPressure = from.calcDiffPressure;
  to.dischargeCoefficient = from.dischargeCoefficient;
  to.flowCoefficient = from.flowCoefficient;
  to.expansionFactor = from.expansionFactor;
  to.calcReynolds = from.calcReynolds;
  to.reynoldsForC = from.reynoldsForC;
  to.workingBore = from.workingBore;
  to.normalBore = from.normalBore;
  to.fullScaleVelocity = from.fullScaleVelocity;
  to.fullScaleReynolds = from.fullScaleReynolds;
  to.minimumReynolds = from.minimumReynolds;
  to.diffPressureRatio = from.diffPressureRatio;
}

// The first pass of a case that holds only what its file stores.
Status ComputeFromStoredInputs(CaseRecord& record, FlowSolver& solver, MessageSink& messages,
                               const ComputeContext& context) {
  MainCalculationRun calc(record, solver, messages, context);
  calc.Enter();  // a gas without properties is refused by the pass
  return calc.Pass(EditedInput::kBeta);
}

}  // namespace

void SettleAsStored(CaseRecord& record, const UnitSet& units, const ComputeContext& context) {
  if (!CaseCalculated(record)) return;
  CaseFileRead stored = ReadCaseFile(WriteCaseFile(units, record));
  if (!stored.ok) return;
  stored.record.caseFileName = record.caseFileName;
  stored.record.limits = record.limits;
  FlowSolver solver;
  DiscardMessages quiet;
  if (!ComputeFromStoredInputs(stored.record, solver, quiet, context).ok() || !CaseCalculated(stored.record)) return;
  CopyCalculation(stored.record, record);
}

Status MainCalculationRun::Leave(Questions& questions, const UnitSet& units) {
  // Without a good pass there are no results to hold against the limits.
  if (!CaseCalculated(record_)) return {};
  SettleAsStored(record_, units, context_);
  return CheckLimits(questions, units);
}

Status MainCalculationRun::CheckLimits(Questions& questions, const UnitSet& units) {
  CaseRecord& r = record_;
  if (!CaseCalculated(r)) return {};
  // A question answered "N" refuses the case with the question as its reason.
  auto ask = [&questions](const std::string& text) {
    return questions.AskContinue(text) ? Status() : Status::Refused(text + "  Continue Y/N ? N");
  };
  if (r.fullScaleReynolds > r.limits.maxReynolds) {
    if (Status s = ask("Max Reynolds' number = " + NumberText(r.limits.maxReynolds)); !s.ok()) return s;
  }
  if (ReynoldsLow(r)) messages_.ShowMessage("ReD low");
  if (r.limits.minBore > r.normalBore) {
    const std::string bore = NumberText(ToDisplay(units, QuantityKind::kLength, r.limits.minBore));
    if (Status s = ask("Minimum bore = " + bore + " " + units.lengthUnit); !s.ok()) return s;
  }
  r.maxRelativeRoughness = MaxRelativeRoughness(r.workingBeta, r.deviceType);
  if (r.relativeRoughness > r.maxRelativeRoughness) {
    if (Status s = ask("Maximum roughness = " + NumberText(r.maxRelativeRoughness)); !s.ok()) return s;
  }
  if (Flashes(r)) {
    if (Status s = ask(kFlashingText); !s.ok()) return s;
  }
  PressureLossResult loss = PressureLoss(r.deviceType, r.flowCoefficient, r.workingBeta, r.fullScaleDiffPressure,
                                         r.inletDensity, r.fullScaleVelocity);
  r.pressureLoss = loss.loss;
  r.lossCoefficient = loss.lossCoefficient;
  return {};
}

Status ComputeCase(CaseRecord& record, const UnitSet& units, FlowSolver& solver, MessageSink& messages,
                   Questions& questions, CalcMode mode, EditedInput edited, const ComputeContext& context) {
  MainCalculationRun calc(record, solver, messages, context);
  const Status entered = calc.Enter();
  calc.mode = mode;
  // A gas without properties is refused for its composition, not for the density the solver lacks.
  if (Status s = calc.Pass(edited); !s.ok()) return entered.ok() ? s : entered;
  // A pass may go through on a zero and leave no results (a full-scale flow of 0).
  if (Status s = CalculatedResults(record); !s.ok()) return s;
  if (Status s = calc.Leave(questions, units); !s.ok()) return s;
  return CalculatedResults(record);
}

Status ComputeLoadedCase(CaseRecord& record, const UnitSet& units, FlowSolver& solver, MessageSink& messages,
                         Questions& questions, const ComputeContext& context) {
  ApplyRunSteamTables(record, context, messages);
  MainCalculationRun calc(record, solver, messages, context);
  const Status entered = calc.Enter();
  if (Status s = calc.Pass(EditedInput::kBeta); !s.ok()) return entered.ok() ? s : entered;
  if (Status s = CalculatedResults(record); !s.ok()) return s;
  // A loaded case holds its stored inputs only: it is settled already.
  if (Status s = calc.CheckLimits(questions, units); !s.ok()) return s;
  return CalculatedResults(record);
}

}  // namespace ventaro
