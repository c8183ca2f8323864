// The main calculation screen: shows and edits the lines; the recomputation
// itself lives in MainCalculationRun.
#include <array>

#include "core/finite.h"
#include "formats/number_text.h"
#include "screens/actions.h"
#include "screens/edition_mark.h"
#include "sizing/calculation.h"
#include "tui/field_editor.h"

namespace ventaro {

namespace {

struct LineLabel {
  const char* label;
  QuantityKind unit;           // kNone: no unit text; kPercent: "%"
  const char* help = nullptr;  // F1 on the line; only lines 2 to 8 are edited
};

constexpr std::array<LineLabel, 17> kLines{{
    {"Rel roughness (Rgh/D)", QuantityKind::kNone},
    {"Calc flow % of FS flow", QuantityKind::kPercent,
     "the flow of the calculation point, in % of full scale, 30 to 100; its dP follows by the square law."},
    {"Calc dP % of FS dP", QuantityKind::kPercent,
     "the differential pressure of the calculation point, in % of full scale, 9 to 100; its flow follows."},
    {"Full scale flow", QuantityKind::kFlow,
     "the flow at full-scale dP: a mass flow, or a volume flow at base conditions by the unit. F2 computes it."},
    {"Full scale diff.press.", QuantityKind::kDiffPressure,
     "the dP at full-scale flow; at most the inlet pressure for liquids, a quarter of it for steam and gases. F3 "
     "computes it."},
    {"Working beta (d/D)", QuantityKind::kNone,
     "the bore over the pipe diameter at working temperature, within the device's limits. F4 computes it."},
    {"Working bore diameter", QuantityKind::kLength,
     "the bore at the inlet temperature; typed, it gives beta and the bore at 20 deg C. F4 computes it."},
    {"Normal bore diameter", QuantityKind::kLength,
     "the bore at 20 deg C, to which the device is made; typed, it gives beta and the working bore."},
    {"Calculation flow", QuantityKind::kFlow},
    {"Calc. diff.press.", QuantityKind::kDiffPressure},
    {"Discharge coefficient C", QuantityKind::kNone},
    {"Flow coefficient alfa", QuantityKind::kNone},
    {"Expansion factor epsilon", QuantityKind::kNone},
    {"Calculation ReD", QuantityKind::kNone},
    {"Full scale ReD", QuantityKind::kNone},
    {"Full scale pipe velocity", QuantityKind::kVelocity},
    {"Diff.press/P(inlet)", QuantityKind::kNone},
}};

// The inputs the editable lines 2 to 8 set, and the line of the first
// quantity each mode computes (where its marker stands).
constexpr int kFirstInputLine = 2;
constexpr std::array<EditedInput, 7> kLineInputs{{
    EditedInput::kFlowRatio,
    EditedInput::kDiffPressureRatio,
    EditedInput::kFullScaleFlow,
    EditedInput::kFullScaleDiffPressure,
    EditedInput::kBeta,
    EditedInput::kWorkingBore,
    EditedInput::kNormalBore,
}};

EditedInput InputOfLine(int line) { return kLineInputs.at(static_cast<std::size_t>(line - kFirstInputLine)); }

int FirstComputedLine(CalcMode mode) {
  switch (mode) {
    case CalcMode::kComputeFlow:
      return 4;
    case CalcMode::kComputeDiffPressure:
      return 5;
    case CalcMode::kComputeBore:
      return 6;
  }
  return 4;
}

class TuiQuestions : public Questions {
 public:
  explicit TuiQuestions(Tui& tui) : tui_(tui) {}
  bool AskContinue(std::string_view text) override { return tui_.AskContinue(text); }

 private:
  Tui& tui_;
};

void DrawModeMarker(Tui& tui, CalcMode mode) {
  for (int row = 8; row <= 10; ++row) tui.WriteTextAttr("  ", 0, row, 7, tui.state().normalAttr);
  tui.WriteTextAttr("\x1A ", 0, FirstComputedLine(mode) + 4, 7, tui.state().inverseAttr);
}

void ShowLines(Program& program) {
  const CaseRecord& r = program.caseRecord;
  const UnitSet& u = program.units;
  auto& v = program.displayValues;
  v[2] = 100 * r.calcFlowRatio;
  v[3] = 100 * r.calcDiffPressureRatio;
  v[4] = ToDisplay(u, QuantityKind::kFlow, r.fullScaleFlow, r.baseDensity);
  v[5] = ToDisplay(u, QuantityKind::kDiffPressure, r.fullScaleDiffPressure);
  v[6] = r.workingBeta;
  v[7] = ToDisplay(u, QuantityKind::kLength, r.workingBore);
  v[8] = ToDisplay(u, QuantityKind::kLength, r.normalBore);
  v[9] = ToDisplay(u, QuantityKind::kFlow, r.calcFlow, r.baseDensity);
  v[10] = ToDisplay(u, QuantityKind::kDiffPressure, r.calcDiffPressure);
  v[11] = r.dischargeCoefficient;
  v[12] = r.flowCoefficient;
  v[13] = r.expansionFactor;
  // The calculation flow's own Reynolds number; C may have used the raised
  // minimum instead, which the pass has said.
  v[14] = r.calcReynolds;
  v[15] = r.fullScaleReynolds;
  v[16] = ToDisplay(u, QuantityKind::kVelocity, r.fullScaleVelocity);
  v[17] = r.diffPressureRatio;
  for (int line = 2; line <= 17; ++line) {
    v[line] = Finite(v[line]);
    program.tui.ShowValue(v[line], line, 6);
  }
}

void ReadBack(Program& program, CalcMode mode) {
  CaseRecord& r = program.caseRecord;
  const UnitSet& u = program.units;
  const auto& v = program.displayValues;
  if (!LeftAsShown(v[2], 100 * r.calcFlowRatio)) r.calcFlowRatio = v[2] / 100;
  if (!LeftAsShown(v[3], 100 * r.calcDiffPressureRatio)) r.calcDiffPressureRatio = v[3] / 100;
  if (mode != CalcMode::kComputeFlow) ReadBackNumber(program.tui, u, QuantityKind::kFlow, r.fullScaleFlow, v[4], r.baseDensity);
  if (mode != CalcMode::kComputeDiffPressure)
    ReadBackNumber(program.tui, u, QuantityKind::kDiffPressure, r.fullScaleDiffPressure, v[5]);
  if (mode != CalcMode::kComputeBore) {
    ReadBackNumber(program.tui, u, QuantityKind::kNone, r.workingBeta, v[6]);
    ReadBackNumber(program.tui, u, QuantityKind::kLength, r.workingBore, v[7]);
    ReadBackNumber(program.tui, u, QuantityKind::kLength, r.normalBore, v[8]);
  }
}

int LineBelow(int line, CalcMode mode) {
  ++line;
  if (line == FirstComputedLine(mode)) line = mode == CalcMode::kComputeBore ? 2 : line + 1;
  return line >= 9 ? 2 : line;
}

int LineAbove(int line, CalcMode mode) {
  --line;
  if (line == FirstComputedLine(mode)) --line;
  if (line <= 1) line = mode == CalcMode::kComputeBore ? 5 : 8;
  return line;
}

// Where the cursor opens and which line the first pass takes as edited: one
// the mode keeps, so that the pass computes the mode's own quantity.
struct StartLines {
  int current;
  int lastEdited;
};

StartLines StartLinesOf(CalcMode mode) {
  switch (mode) {
    case CalcMode::kComputeDiffPressure: return {4, 6};  // from flow and beta
    case CalcMode::kComputeBore: return {5, 5};          // from flow and dp
    case CalcMode::kComputeFlow: break;
  }
  return {5, 6};  // from dp and beta
}

}  // namespace

void MainCalculation(Program& program) {
  Tui& tui = program.tui;
  CaseRecord& r = program.caseRecord;
  if (const Status ready = ReadyForCalculation(r); !ready.ok()) {
    tui.ShowMessage(ready.reason(), MessageKind::kRefusal);
    program.lastKey = keys::kEsc;
    return;
  }

  tui.OpenScreen("Main calculation");
  ShowEditionMark(program);
  for (int line = 1; line <= 17; ++line)
    tui.ShowFieldLabel(kLines[line - 1].label, UnitName(program.units, kLines[line - 1].unit), line + 4);
  tui.WriteTextAttr(" F2 ", 0, 8, 3, tui.state().inverseAttr);
  tui.WriteTextAttr(" F3 ", 0, 9, 3, tui.state().inverseAttr);
  tui.WriteTextAttr(" F4 ", 0, 10, 3, tui.state().inverseAttr);

  // Line 1 stands before the entry clamps can flash their messages.
  tui.ShowValue(RelativeRoughness(r), 1, 3);
  MainCalculationRun calc(r, program.solver, tui, program.context);
  calc.Enter();

  // The mode last chosen stays, also over a reload or a visit to Pipe and
  // Device; the first pass computes its quantity from the two it keeps.
  // A case without a full-scale flow has its flow computed first, whatever
  // was chosen before: that is the mode it implies.
  if (!(r.fullScaleFlow > 0)) program.calculationMode = CalcMode::kComputeFlow;
  const StartLines start = StartLinesOf(program.calculationMode);
  int currentLine = start.current;
  int lastEditedLine = start.lastEdited;
  // Right after a load the case is computed as its file implies, the flow
  // from the stored dp and beta, so that it comes out as printed from the
  // file; the chosen mode takes over from the next pass.
  const bool justLoaded = program.menuSelection == 0;
  if (justLoaded) {
    calc.mode = CalcMode::kComputeFlow;
    DrawModeMarker(tui, calc.mode);
    calc.Pass(InputOfLine(StartLinesOf(CalcMode::kComputeFlow).lastEdited));
  }
  calc.mode = program.calculationMode;
  bool passDone = justLoaded;
  KeyCode key = 0;
  bool edited = false;
  // A mode key ends an edit too: a value just typed is taken in the mode it
  // was typed in, before the key makes its line a computed one (it would
  // otherwise be dropped without a word). The lines then show its results.
  auto switchMode = [&](CalcMode next) {
    if (edited) {
      ReadBack(program, calc.mode);
      calc.Pass(InputOfLine(lastEditedLine));
      ShowLines(program);
      edited = false;
    }
    calc.mode = next;
    program.calculationMode = next;
  };
  do {
    DrawModeMarker(tui, calc.mode);
    if (!passDone) calc.Pass(InputOfLine(lastEditedLine));
    passDone = false;
    ShowLines(program);
    float shown = RoundSignificant(program.displayValues[currentLine], 6);
    key = EditNumber(tui, program.displayValues[currentLine], currentLine);
    edited = program.displayValues[currentLine] != shown;
    program.lastKey = key;
    lastEditedLine = currentLine;
    switch (key) {
      case keys::kF1:
        tui.ShowKeyHelp(KeyHelpKind::kCalculationSteps,
                        LineHelp(kLines[currentLine - 1].label, kLines[currentLine - 1].help));
        break;
      case keys::kF2:
        switchMode(CalcMode::kComputeFlow);
        if (currentLine == 4) currentLine = 5;
        break;
      case keys::kF3:
        switchMode(CalcMode::kComputeDiffPressure);
        if (currentLine == 5) currentLine = 6;
        break;
      case keys::kF4:
        switchMode(CalcMode::kComputeBore);
        if (currentLine >= 6 && currentLine <= 8) currentLine = 2;
        break;
      case keys::kDown:
        currentLine = LineBelow(currentLine, calc.mode);
        break;
      case keys::kUp:
        currentLine = LineAbove(currentLine, calc.mode);
        break;
      default:
        break;
    }
    ReadBack(program, calc.mode);
  } while (key != keys::kEsc && key != keys::kPgDn);

  // A value typed and left with Esc or PgDn gets its pass too, so that the
  // case never holds inputs the results were not computed from.
  if (edited) calc.Pass(InputOfLine(lastEditedLine));
  TuiQuestions questions(tui);
  if (!calc.Leave(questions, program.units).ok()) {
    program.lastKey = keys::kEsc;
    return;
  }
  if (program.menuSelection == 0) program.menuSelection = 3;
  program.lastKey = key;
}

}  // namespace ventaro
