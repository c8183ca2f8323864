#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "case/case_record.h"
#include "core/message_sink.h"
#include "core/refusal.h"
#include "engine/flow_solver.h"
#include "sizing/solve_case.h"
#include "units/unit_set.h"

namespace ventaro {

// Which full-scale quantity the main calculation computes from the others.
enum class CalcMode : std::int8_t { kComputeFlow, kComputeDiffPressure, kComputeBore };

// The input of the main calculation that was set last; it decides how a pass
// recomputes the others.
enum class EditedInput : std::int8_t {
  kFlowRatio,              // calcFlowRatio
  kDiffPressureRatio,      // calcDiffPressureRatio
  kFullScaleFlow,          // fullScaleFlow
  kFullScaleDiffPressure,  // fullScaleDiffPressure
  kBeta,                   // workingBeta
  kWorkingBore,            // workingBore
  kNormalBore,             // normalBore
};

// Where the leaving checks ask "Continue Y/N ?". The screen asks the user;
// batch mode answers yes.
class Questions {
 public:
  virtual ~Questions() = default;
  virtual bool AskContinue(std::string_view text) = 0;
};

// Ok when fluid, pipe and device are entered so that the formulas have
// something to divide by; otherwise refused with what is missing.
Status ReadyForCalculation(const CaseRecord& record);

// Pipe roughness over the 20 deg C pipe diameter, finite.
float RelativeRoughness(const CaseRecord& record);

// Ok when a main calculation has left full-scale results the printout and
// the calculator can divide by; otherwise refused with the first that is missing.
Status CalculatedResults(const CaseRecord& record);
inline bool CaseCalculated(const CaseRecord& record) { return CalculatedResults(record).ok(); }
inline constexpr const char* kComputeFirstText = "Compute the case first";
// Said on entry when a ratio read from a case file lay outside the screen's range.
inline constexpr const char* kFlowRatioCorrectedText = "Calc flow % of FS flow corrected";
inline constexpr const char* kDiffPressureRatioCorrectedText = "Calc dP % of FS dP corrected";

// True when the flow falls below the device's lowest permitted Reynolds
// number above a quarter of full scale ("ReD low" on leaving the main
// calculation).
bool ReynoldsLow(const CaseRecord& record);

// The pressure below which a liquid flashes, Pa absolute: water's IFC-67
// saturation pressure at the inlet temperature, another liquid's vapour
// pressure as the case gives it (0 when it gives none: then only a downstream
// pressure at or below 0 is impossible). None for steam and gases.
std::optional<float> FlashingPressure(const CaseRecord& record);
// A liquid whose downstream pressure at full scale, p1 - dp, is at or below
// its FlashingPressure: outside the standard, which holds for one phase.
bool Flashes(const CaseRecord& record);
inline constexpr const char* kFlashingText = "Flashing: p2 below vapour pressure";

// The recomputation of the main calculation on the case record, shared by the
// screen, a loaded case and batch mode. The caller sets inputs on the record,
// chooses the mode and names the input it set last; each pass recomputes the
// rest. A pass that cannot be carried out ("Beta wrong", "DiffFS wrong", a
// quantity that is not positive, a state without solution) puts back the
// values of the last good pass.
class MainCalculationRun {
 public:
  MainCalculationRun(CaseRecord& record, FlowSolver& solver, MessageSink& messages, const ComputeContext& context = {})
      : record_(record), solver_(solver), messages_(messages), context_(context) {}

  // The entry defaults and clamps. The caller has checked ReadyForCalculation.
  // Refused when a gas composition gives no properties; the passes then have
  // none to solve with and are refused as well.
  Status Enter();
  // One pass after edited was set; refused with the reason the pass stopped
  // at (the text also said to the messages as a refusal).
  Status Pass(EditedInput edited);
  // Settles the record as its case file would load (SettleAsStored), then
  // the checks on leaving and the pressure loss; refused when a question was
  // answered "N" (the pressure loss is then not computed).
  Status Leave(Questions& questions, const UnitSet& units);
  // The checks and the pressure loss alone, for a record that holds only
  // what its case file stores (a case just loaded).
  Status CheckLimits(Questions& questions, const UnitSet& units);

  CalcMode mode = CalcMode::kComputeFlow;

 private:
  Status Recompute(EditedInput edited);
  Status Solve(SolveOperation operation, float& flow, float& diffPressure, float& beta);
  Status ClampFlowToBetaLimits();
  Status BetaWithinLimits();
  Status DiffPressureWithinLimit();
  Status Refuse(const char* text);
  void DeriveValues();

  CaseRecord& record_;
  FlowSolver& solver_;
  MessageSink& messages_;
  const ComputeContext context_;
  CaseRecord lastGood_;
};

// A calculated case as its case file would load: the file keeps the inputs
// only, and loading computes the flow from beta and the full-scale dp afresh.
// A case computed on the screen in another way (the bore from the flow, the
// dp from the flow, a ratio edited) differs from that in the last bits of its
// results, enough to change a printed digit; so leaving the main calculation
// takes the loaded results (and the full-scale flow they give), and a case
// prints the same sheet however it got there. The results of the leaving
// checks (roughness limit, pressure loss) are not touched. A case whose stored
// inputs would not compute is left as it is.
void SettleAsStored(CaseRecord& record, const UnitSet& units, const ComputeContext& context);

// The main calculation of a case whose inputs are set, without the screen:
// entry, one pass in mode for the input set last, and the leaving steps
// (which settle the case as its file would load), questions put to
// questions. Refused when it gave no full-scale results, with the reason: a
// refused pass, a question answered "N", or the result that is missing.
Status ComputeCase(CaseRecord& record, const UnitSet& units, FlowSolver& solver, MessageSink& messages,
                   Questions& questions, CalcMode mode, EditedInput edited, const ComputeContext& context = {});

// A case just loaded: the flow from its full-scale dp and beta, as the
// screen's first pass computes it.
Status ComputeLoadedCase(CaseRecord& record, const UnitSet& units, FlowSolver& solver, MessageSink& messages,
                         Questions& questions, const ComputeContext& context = {});

}  // namespace ventaro
